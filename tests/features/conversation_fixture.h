#pragma once

// The conversation screen in the root application offscreen, against the in-process test backend with
// the demo store's inbox and its hub, signed in as the owner of a messaging store.

#include "features/inbox/sales_stages.h"
#include "features/inbox/whatsapp_conversation_view.h"
#include "hub_endpoint.h"
#include "inbox_routes.h"
#include "navigation/route_guards.h"
#include "navigation/shell_fixture.h"
#include "net/net_fixture.h"
#include "net/signalr/hub_connection.h"
#include "platform/url_opener.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"

namespace velmora::test {

class ConversationTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        signIn();
        S::load("en");
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
        SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        platform::SoundPlayer::setCurrent(&sounds);
        platform::UrlOpener::setCurrent(&opener);
        inbox::SalesStagesCache::resetForTests();
        app = std::make_unique<MyApp>();
        app->resize(1200, 800);
        OverlayHost::setWindow(app.get());
        app->show();
        testing::signInToStore(QStringLiteral("whatsapp"));
        testing::actAsOwner();
    }
    void TearDown() override {
        if (ToastCard* toast = currentToast()) delete toast;
        LoadingOverlay::instance().dismiss();
        OverlayHost::setWindow(nullptr);
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SoundPlayer::setCurrent(nullptr);
        platform::UrlOpener::setCurrent(nullptr);
        PageAccess::setReadOnlyProvider({});
        inbox::SalesStagesCache::resetForTests();
        SessionRights::instance().setCurrentPermissions(std::nullopt);
        session::SessionReadiness::instance().resetForTests();
        DeferredModules::resetForTests();
        session::EnabledServices::instance().loadFromToken({});
        net::SessionState::instance().setSignedIn(false);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        NetTest::TearDown();
    }
    [[nodiscard]] Router& router() const { return *app->navigator(); }

    // The demo conversation, held by the test as the inbox holds its row.
    std::shared_ptr<InboxConversationEntity> conversationRecord(qint64 id) {
        return std::make_shared<InboxConversationEntity>(
            InboxConversationEntity::fromJson(routes.conversation(id, false)));
    }
    // Opens the screen as a page and waits until its thread and its hub connection are up.
    inbox::WhatsappConversationView* open(std::shared_ptr<InboxConversationEntity> conversation) {
        auto* screen = new inbox::WhatsappConversationView(std::move(conversation));
        router().replaceAll(QStringLiteral("/whatsapp/overview"));
        router().pushBuilt(screen);
        QPointer<inbox::WhatsappConversationView> alive(screen);
        EXPECT_TRUE(waitFor([&] {
            return alive && !alive->loading() && alive->hub() &&
                   alive->hub()->state() == net::signalr::HubConnectionState::Connected;
        }));
        return alive;
    }
    inbox::WhatsappConversationView* open(qint64 id) { return open(conversationRecord(id)); }

    // Pushes a hub event to every connection.
    void push(const char* target, const Json& payload) {
        backend.hub().push(QString::fromLatin1(target), Json::array({payload}));
    }
    [[nodiscard]] static QString toastText() {
        return currentToast() ? currentToast()->message() : QString();
    }
    static bool waitFor(const std::function<bool()>& done, int ms = 5000) {
        return QTest::qWaitFor(done, ms);
    }

    // The bodies of the thread in order.
    static QStringList bodies(const inbox::WhatsappConversationView& screen) {
        QStringList out;
        for (const InboxMessageEntity& m : screen.thread().messages())
            out.append(m.body.value_or(QString()));
        return out;
    }

    ScopedInstantAnimations instant;
    platform::FakeSoundPlayer sounds;
    platform::FakeUrlOpener opener;
    testbackend::InboxRoutes routes{backend};
    std::unique_ptr<MyApp> app;
};

} // namespace velmora::test
