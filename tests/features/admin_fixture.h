#pragma once

// The screen fixture of the store administration screens: the session's routes with the demo store's
// profiles and the place lists, signed in as the owner of an e-commerce store in Oman, the screens
// registered.

#include "auth_routes.h"
#include "features/admin/admin_screens.h"
#include "location_routes.h"
#include "my_account_routes.h"
#include "session_routes.h"
#include "store_profile_routes.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/toasts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace velmora::test {

class AdminTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        admin::registerAdminScreens();
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("ecommerce"));
        installTeamRights(); // the submit buttons ask the page's rights, as in the dashboard
    }

    // A member of the demo store who may only view the store's settings: the client's rights and a login
    // token the backend reads.
    void signInAsViewer(const QString& services = QStringLiteral("ecommerce")) {
        const QString viewer = QStringLiteral("viewer@muscat-perfumes.example");
        backend.addViewOnlyMember(viewer);
        viewerToken = testbackend::AuthRoutes::makeJwt(
            Json{{"sub", viewer}, {"MerchantID", std::to_string(testbackend::AuthRoutes::kDemoMerchantId)}});
        signIn(viewerToken);
        signInAsMember({{QStringLiteral("core.company"), qint64(PermissionLevel::view)}}, services);
    }
    // The server's answer to a save of the path sent with the viewer's token.
    [[nodiscard]] Json viewerSaveAnswer(const char* path) const {
        testbackend::RecordedRequest request;
        request.method = QStringLiteral("POST");
        request.path = QLatin1String(path);
        request.headers.append({QByteArray("Authorization"), "Bearer " + viewerToken.toUtf8()});
        const testbackend::Answer answer = backend.handler(request.method, request.path)(request);
        return Json::parse(answer.body.toStdString(), nullptr, false);
    }

    // The demo merchant's kept store profile and core account.
    Json& store() { return profiles.stores[testbackend::AuthRoutes::kDemoMerchantId]; }
    Json& account() { return profiles.accounts[testbackend::AuthRoutes::kDemoMerchantId]; }

    // The text of a field of the last multipart request to the path; nothing when it was not sent.
    std::optional<QString> sentField(const char* path, const char* name) const {
        const std::optional<testbackend::RecordedRequest> request =
            backend.lastRequestTo(QLatin1String(path));
        if (!request) return std::nullopt;
        for (const testbackend::FormPart& part : request->formParts())
            if (part.name == QLatin1String(name)) return QString::fromUtf8(part.body);
        return std::nullopt;
    }
    qsizetype requestCount(const char* path) const { return backend.requestsTo(QLatin1String(path)).size(); }

    // At the wide window, in either language, the dashboard colour's label stands whole on one line
    // beside its help.
    static void expectColourCaptionOnOneLine(QWidget* page) {
        for (const char* language : {"en", "ar"}) {
            S::load(language);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            auto* caption = page->findChild<QLabel*>(QStringLiteral("colourCaption"));
            ASSERT_NE(caption, nullptr) << language;
            ASSERT_TRUE(caption->isVisibleTo(page)) << language;
            const QFontMetrics metrics(caption->font());
            EXPECT_GE(caption->width(), metrics.horizontalAdvance(caption->text())) << language;
            EXPECT_LT(caption->heightForWidth(caption->width()), 2 * metrics.lineSpacing()) << language;
        }
        S::load("en");
        QCoreApplication::processEvents();
    }

    // The open dialog's button of that name ("yesButton", "noButton").
    QPushButton* dialogButton(const char* name) const {
        for (AlertDialog* dialog : app->findChildren<AlertDialog*>())
            if (auto* button = dialog->findChild<QPushButton*>(QLatin1String(name))) return button;
        return nullptr;
    }

    QString viewerToken;
    testbackend::SessionRoutes session{backend};
    testbackend::StoreProfileRoutes profiles{backend, session};
    testbackend::LocationRoutes locations{backend};
    testbackend::MyAccountRoutes myAccount{backend, auth};
};

} // namespace velmora::test
