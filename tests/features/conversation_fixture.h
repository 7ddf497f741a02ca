#pragma once

// The screen fixture with the demo store's inbox and its hub, signed in as the owner of a messaging store;
// the conversation screen opens as a built page.

#include "features/inbox/media_cache.h"
#include "features/inbox/sales_stages.h"
#include "features/inbox/whatsapp_conversation_view.h"
#include "hub_endpoint.h"
#include "inbox_routes.h"
#include "net/signalr/hub_connection.h"
#include "platform/media_player.h"
#include "platform/url_opener.h"
#include "support/screen_test.h"

#include <QTemporaryDir>

namespace velmora::test {

class ConversationTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signIn();
        platform::UrlOpener::setCurrent(&opener);
        inbox::SalesStagesCache::resetForTests();
        inbox::MediaCache::instance().setRootForTests(dataFolder.path());
        // The players of the thread's audio and video are fakes: a test machine may have no sound.
        platform::MediaPlayer::setFactory([this] {
            auto player = std::make_unique<platform::FakeMediaPlayer>();
            players.append(player.get());
            return player;
        });
        app->resize(1200, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    void TearDown() override {
        ScreenTest::TearDown();
        platform::UrlOpener::setCurrent(nullptr);
        inbox::SalesStagesCache::resetForTests();
        inbox::MediaCache::instance().setRootForTests({});
        platform::MediaPlayer::setFactory({});
    }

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

    // The bodies of the thread in order.
    static QStringList bodies(const inbox::WhatsappConversationView& screen) {
        QStringList out;
        for (const InboxMessageEntity& m : screen.thread().messages())
            out.append(m.body.value_or(QString()));
        return out;
    }

    QTemporaryDir dataFolder; // the application's data folder of the test: the media cache lies here
    platform::FakeUrlOpener opener;
    QList<QPointer<platform::FakeMediaPlayer>> players; // every player made, in order
    testbackend::InboxRoutes routes{backend};
};

} // namespace velmora::test
