#include "app/backend_client.h"
#include "app/startup.h"
#include "core/preferences.h"
#include "core/session_facts.h"
#include "l10n/message_lookup.h"
#include "l10n/s.h"
#include "net/layer_hooks.h"
#include "session/app_configuration.h"
#include "session/relative_time.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using velmora::Preferences;
using velmora::app::deviceLanguageAndLocaleCheck;
using velmora::session::AppConfiguration;

namespace {

class StartupTest : public ::testing::Test {
protected:
    StartupTest()
        : prefs(dir.filePath("prefs.ini")) {
        Preferences::setCurrent(&prefs);
    }
    ~StartupTest() override {
        Preferences::setCurrent(nullptr);
        velmora::l10n::MessageLookup::instance().resetForTests();
        velmora::SessionFacts::reset();
    }
    QTemporaryDir dir;
    Preferences prefs;
};

} // namespace

TEST_F(StartupTest, OnlyExactlyEnglishLeavesArabic) {
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, "ar"}, {"en", "en"}, {"ar", "ar"}, {"EN", "ar"}, {"fr", "ar"}, {"", "ar"}};
    for (const auto& [stored, expected] : cases) {
        if (stored)
            prefs.setValue("language", *stored);
        else
            prefs.remove("language");
        EXPECT_EQ(deviceLanguageAndLocaleCheck(prefs), expected);
        EXPECT_EQ(QGuiApplication::layoutDirection(), expected == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The stored value is never rewritten here.
        EXPECT_EQ(prefs.text("language"), stored);
    }
}

TEST_F(StartupTest, ChangeLanguageStoresOnlyTheTwoLanguages) {
    AppConfiguration::changeLanguage("fr");
    EXPECT_FALSE(prefs.contains("language"));
    AppConfiguration::changeLanguage("en");
    EXPECT_EQ(prefs.text("language"), "en");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    AppConfiguration::changeLanguage("ar");
    EXPECT_EQ(prefs.text("language"), "ar");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

TEST_F(StartupTest, ImpersonationFlagIsStoredPerLoginPrefix) {
    EXPECT_EQ(AppConfiguration::impersonatingKey(), "isImpersonating_JjLiikVlhfyHjivd7");
    AppConfiguration::setImpersonating(true);
    EXPECT_TRUE(prefs.value(AppConfiguration::impersonatingKey()).toBool());
    AppConfiguration::impersonatingNotifier().setValue(false);
    AppConfiguration::loadImpersonating();
    EXPECT_TRUE(AppConfiguration::isImpersonating());
    AppConfiguration::setImpersonating(false);
}

TEST(AppVersion, BuildNumberThatIsNoIntegerIsZero) {
    EXPECT_EQ(velmora::app::loadAppVersion("2.4.1", "57").buildNumber, 57);
    EXPECT_EQ(velmora::app::loadAppVersion("2.4.1", "57a").buildNumber, 0);
    EXPECT_EQ(velmora::app::loadAppVersion("2.4.1", "57a").name, "2.4.1");
}

TEST(AppIcon, WrittenIntoTheUsersOwnFolder) {
    const QString path = AppConfiguration::getAppIconPath();
    EXPECT_TRUE(path.endsWith("/logo.ico"));
    EXPECT_FALSE(path.startsWith(QDir::tempPath() + "/logo"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.size(), 1000);
}

TEST(RelativeTime, ArabicCountsTakeTheirPluralForms) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    using velmora::session::formatRelativeTime;
    const struct {
        qint64 secondsAgo;
        const char* text;
    } cases[] = {
        {10, "منذ لحظات"},           {60, "منذ دقيقة"},           {2 * 60, "منذ دقيقتين"},
        {3 * 60, "منذ 3 دقائق"},     {11 * 60, "منذ 11 دقيقة"},   {3 * 3600, "منذ 3 ساعات"},
        {30 * 3600, "منذ يوم"},      {2 * 86400, "منذ يومين"},    {5 * 86400, "منذ 5 أيام"},
        {15 * 86400, "منذ 15 يومًا"}, {100 * 86400, "منذ 3 أشهر"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatRelativeTime(now.addSecs(-c.secondsAgo), now, "ar"), QString::fromUtf8(c.text))
            << c.secondsAgo;
    // The language asked for, whatever the interface reads.
    EXPECT_EQ(formatRelativeTime(now.addSecs(-3 * 3600), now, "en"), "3 hours ago");
}

TEST(RelativeTime, CountsAreRoundedToTheNearestWholeUnit) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    using velmora::session::formatRelativeTime;
    const struct {
        qint64 secondsAgo;
        const char* text;
    } cases[] = {
        {44, "a moment ago"},
        {100, "2 minutes ago"},
        {150, "3 minutes ago"},
        {160 * 60, "3 hours ago"},
        {9 * 86400 + 14 * 3600, "10 days ago"},
        {75 * 86400, "3 months ago"},
        {-60, "a moment ago"}, // a time to come
        {600 * 86400, "2 years ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatRelativeTime(now.addSecs(-c.secondsAgo), now, "en"), c.text) << c.secondsAgo;
}

TEST(RequestLayerTexts, ComeFromTheCatalogsAndTheAreaNames) {
    velmora::app::wireRequestLayerTexts();
    const auto& hooks = velmora::net::layerHooks();
    EXPECT_EQ(hooks.permissionDeniedText(),
              "You do not have permission for this. Ask your store owner for access");
    EXPECT_EQ(hooks.accessRemovedText(), velmora::S::current().LOGINVIEW_accessRemoved());
    EXPECT_EQ(hooks.areaDisplayName("ecommerce.marketing"), "SEO & tracking");
}
