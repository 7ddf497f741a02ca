#pragma once

// The screen fixture of the ad creator: the demo store's ad calls and the AI auto-reply state, signed in
// as the owner of a WhatsApp store, the ads screens registered, picked files from a fake dialog.

#include "ad_routes.h"
#include "ai_routes.h"
#include "features/ads/ad_creator_view.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_screens.h"
#include "platform/file_dialogs.h"
#include "platform/url_opener.h"
#include "support/screen_test.h"
#include "ui/toasts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora::test {

// The Latin names an Arabic ads page shows by design: Meta's own names and currency, the segment the
// writer labels in both languages, and the demo store's Meta data (accounts, places, the card, a file).
inline const QSet<QString>& adsLatinNames() {
    static const QSet<QString> names = {QStringLiteral("Facebook Instagram USD MP4 MOV"),
                                        QStringLiteral("Both · كلاهما"),
                                        QStringLiteral("Velmora Perfumes Gulf Oud House"),
                                        QStringLiteral("Muscat Governorate"),
                                        QStringLiteral("Visa"),
                                        QStringLiteral("clip.mov")};
    return names;
}

class AdCreatorTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        ads::registerAdsScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
        platform::FileDialogs::setCurrent(&dialogs);
        platform::UrlOpener::setCurrent(&opener);
    }
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        platform::UrlOpener::setCurrent(nullptr);
        ScreenTest::TearDown();
    }

    // Opens the route and waits for the creator's opening loads.
    ads::AdCreatorView* openCreator(const QString& route = QStringLiteral("/whatsapp/ads/new")) {
        auto* view = open<ads::AdCreatorView>(route);
        if (!view) return nullptr;
        EXPECT_TRUE(waitFor([view] { return !view->state().loading; }));
        return view;
    }
    static QString toastMessage() { return toastText(); }
    // The creator names Meta's placements and the writer's languages alike in both interface languages.
    static void expectNoStaleTexts(QWidget* page, QSet<QString> fixed = {}) {
        fixed.unite({QStringLiteral("Facebook"), QStringLiteral("Instagram"), QStringLiteral("English")});
        test::expectNoStaleTexts(page, fixed);
    }
    template <class W = QWidget> static W* named(QWidget* view, const char* name) {
        return view->findChild<W*>(QLatin1String(name));
    }
    static void click(QWidget* view, const char* name) {
        auto* button = named<QAbstractButton>(view, name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    // Types into a field of the creator as a person does.
    static void type(QWidget* view, const char* name, const QString& text) {
        auto* field = named<ads::AdField>(view, name);
        ASSERT_TRUE(field) << name;
        if (field->lineEdit()) {
            field->lineEdit()->setFocus();
            QTest::keyClicks(field->lineEdit(), text);
        } else {
            field->textEdit()->setFocus();
            QTest::keyClicks(field->textEdit(), text);
        }
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> saves() const {
        return backend.requestsTo(QLatin1String(testbackend::AdRoutes::kSaveDraftPath));
    }
    [[nodiscard]] QList<testbackend::RecordedRequest> creates() const {
        return backend.requestsTo(QLatin1String(testbackend::AdRoutes::kCreatePath));
    }

    testbackend::AdRoutes routes{backend};
    testbackend::AiRoutes ai{backend};
    platform::FakeFileDialogs dialogs;
    platform::FakeUrlOpener opener;
};

} // namespace velmora::test
