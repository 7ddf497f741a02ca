#pragma once

// The screen fixture of the catalog editors: the demo store's catalogue and the editors' routes, signed in
// as the owner of a two-language store, and a host page in the window that a test puts an editor on.

#include "catalog_editor_routes.h"
#include "catalog_routes.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/toasts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::test {

class CatalogEditorsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        SessionFacts::setStoreLanguages(QStringLiteral("en"), QStringLiteral("ar"));
        host = new QWidget(app.get());
        host->setGeometry(app->rect());
        new QVBoxLayout(host);
        host->show();
    }

    // Puts the widget on the host page and shows it.
    template <class W> W* place(W* widget) {
        host->layout()->addWidget(widget);
        static_cast<QVBoxLayout*>(host->layout())->addStretch();
        widget->show();
        QCoreApplication::processEvents();
        return widget;
    }
    [[nodiscard]] AlertDialog* dialog() const { return app->findChild<AlertDialog*>(); }
    bool dialogShown() const {
        return waitFor([this] { return dialog() != nullptr; });
    }
    template <class W = QPushButton> W* inDialog(const char* name) const {
        return dialog() ? dialog()->findChild<W*>(QLatin1String(name)) : nullptr;
    }

    QWidget* host = nullptr;
    testbackend::CatalogRoutes catalog{backend};
    testbackend::CatalogEditorRoutes editors{backend, catalog};
};

} // namespace velmora::test
