#pragma once

// The media tools against the in-process test backend: a signed-in request layer, the stored files of
// the backend, a host window for toasts and the loading overlay, English texts, and fakes for the file
// dialogs, the file opener and the barcode scanner.

#include "l10n/s.h"
#include "media_routes.h"
#include "net/net_fixture.h"
#include "platform/barcode_scanner.h"
#include "platform/file_dialogs.h"
#include "platform/file_opener.h"
#include "ui/animations.h"
#include "ui/loading_overlay.h"
#include "ui/overlay_host.h"
#include "ui/toast_log.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QTest>

namespace velmora::test {

// The texts of a drop-down's rows.
inline QStringList rowTexts(const QList<DropdownItem>& items) {
    QStringList out;
    for (const DropdownItem& item : items)
        out.append(item.text);
    return out;
}

class MediaTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        S::load("en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
        signIn();
        platform::FileDialogs::setCurrent(&dialogs);
        platform::FileOpener::setCurrent(&opener);
        platform::BarcodeScanner::setFactory([this] {
            auto scanner = std::make_unique<platform::FakeBarcodeScanner>();
            scanners.append(scanner.get());
            return scanner;
        });
        host = std::make_unique<QWidget>();
        host->resize(1280, 720);
        OverlayHost::setWindow(host.get());
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    void TearDown() override {
        LoadingOverlay::instance().dismiss();
        OverlayHost::setWindow(nullptr);
        host.reset();
        platform::FileDialogs::setCurrent(nullptr);
        platform::FileOpener::setCurrent(nullptr);
        platform::BarcodeScanner::setFactory({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        S::load("en");
        NetTest::TearDown();
    }

    // The last toast shown since the test began, whether or not its card is still on screen.
    [[nodiscard]] static QString toastText() { return ScopedToastLog::last(); }

    ScopedToastLog toastLog;
    ScopedInstantAnimations instant;
    testbackend::MediaRoutes media{backend};
    platform::FakeFileDialogs dialogs;
    platform::FakeFileOpener opener;
    QList<platform::FakeBarcodeScanner*> scanners;
    std::unique_ptr<QWidget> host;
};

} // namespace velmora::test
