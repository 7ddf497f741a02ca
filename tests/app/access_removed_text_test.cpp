// The request layer's own texts come from the catalog of the interface language once start-up has
// wired them: a removed member in Arabic reads the Arabic text, not the built-in English one.
#include "app/backend_client.h"
#include "l10n/message_lookup.h"
#include "l10n/s.h"
#include "net/net_fixture.h"

using namespace velmora;
using namespace velmora::test;
using testbackend::Answer;

namespace {

class AccessRemovedTextTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        app::wireRequestLayerTexts();
        signIn();
    }
    void TearDown() override {
        NetTest::TearDown();
        l10n::MessageLookup::instance().resetForTests();
    }
};

} // namespace

TEST_F(AccessRemovedTextTest, ArabicAnswersShowTheArabicTexts) {
    S::load("ar");
    backend.setAnswer("GET", "/api/e",
                      Answer::envelope(nullptr, false, QStringLiteral("Access removed (server)"), 1440));
    const auto removed = manager().handleIsSuccessEntity<Json>(call("/api/e"));
    ASSERT_FALSE(removed.ok());
    const QString arabicRemoved = S::current().LOGINVIEW_accessRemoved();
    EXPECT_NE(arabicRemoved, "Your access to this store has been removed. Please contact the store owner.");
    EXPECT_EQ(removed.exception->message, arabicRemoved);
    EXPECT_EQ(feedback.errorTexts(), QStringList({arabicRemoved}));

    signIn();
    net::SessionState::instance().setStoreAccessRemoved(false);
    feedback.errors.clear();
    backend.setAnswer("GET", "/api/e", Answer::envelope(nullptr, false, QStringLiteral("server text"), 1403));
    const auto denied = manager().handleIsSuccessEntity<Json>(call("/api/e"));
    ASSERT_FALSE(denied.ok());
    EXPECT_EQ(denied.exception->message, S::current().PERMISSION_denied());
    EXPECT_TRUE(denied.exception->message.contains(QChar(0x0644))) << "an Arabic letter";
}
