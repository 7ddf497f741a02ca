#include "ads_fixture.h"

#include "features/ads/ad_preview.h"
#include "l10n/s.h"
#include "ui/fit_text_label.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <memory>

namespace velmora::test {
namespace {

class AdPreviewTest : public AdCreatorTest {
protected:
    void TearDown() override {
        delete m_screen;
        AdCreatorTest::TearDown();
    }
    QWidget* screen(const ads::AdCreatorState& state, const char* tab) {
        delete m_screen;
        m_screen =
            ads::adPreviewScreen(state, QString::fromLatin1(tab), std::make_shared<QHash<QString, QImage>>());
        return m_screen;
    }
    // Every text the screen shows, in order of building.
    static QStringList texts(QWidget* screen) {
        QStringList out;
        for (QWidget* widget : screen->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
                out << label->text();
            if (auto* fit = qobject_cast<FitTextLabel*>(widget)) out << fit->text();
        }
        return out;
    }
    static ads::AdCreatorState blank() {
        ads::AdCreatorState state;
        state.loading = false;
        return state;
    }
    QWidget* m_screen = nullptr;
};

TEST_F(AdPreviewTest, ANewAdShowsItsFallBacks) {
    QWidget* facebook = screen(blank(), "facebook");
    EXPECT_EQ(texts(facebook),
              (QStringList{"Your Page", "Sponsored", "Your ad text shows here.", "WhatsApp"}));
    EXPECT_TRUE(named<QWidget>(facebook, "adPreviewPicture"));
    EXPECT_FALSE(named<QWidget>(facebook, "adPreviewHeadline"));
    EXPECT_EQ(named<QWidget>(facebook, "adPreviewAvatar")->accessibleName(), "Y");

    ads::AdCreatorState state = blank();
    state.primaryText = QStringLiteral("  Royal oud  ");
    state.headline = QStringLiteral(" Eid offer ");
    QWidget* instagram = screen(state, "instagram");
    EXPECT_EQ(named<QWidget>(instagram, "adPreviewCaption")->accessibleName(), "Your Page Royal oud");
    EXPECT_TRUE(texts(instagram).contains("Send WhatsApp message"));
    EXPECT_EQ(texts(screen(state, "facebook")).mid(2, 2), (QStringList{"Royal oud", "Eid offer"}));
    EXPECT_EQ(texts(screen(blank(), "chat")).last(), "Message");
}

// The first and last inked columns of each line a text widget draws, a line being a run of rows with ink.
QList<std::pair<int, int>> inkedLines(QWidget* text) {
    const QImage shown = text->grab().toImage();
    const QRgb ground = shown.pixel(0, 0);
    QList<std::pair<int, int>> lines;
    bool inLine = false;
    for (int y = 0; y < shown.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != ground) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) lines.append({first, last});
        lines.back() = {std::min(lines.back().first, first), std::max(lines.back().second, last)};
        inLine = true;
    }
    return lines;
}

// The ad's text on the phone reads as the ad does whatever the page's direction: the Instagram caption of
// an English ad on an Arabic page is drawn as on an English page (its lines from the left, its full stop at
// its end), an Arabic one alike on both; the Facebook post's lines on an Arabic page all end at its right
// edge, none pushed out of the post by the space it wrapped at.
TEST_F(AdPreviewTest, TheAdTextReadsInItsOwnDirectionOnEitherPage) {
    const auto usePage = [](const char* language) {
        S::load(language);
        QApplication::setLayoutDirection(qstrcmp(language, "ar") == 0 ? Qt::RightToLeft : Qt::LeftToRight);
    };
    const auto shown = [this](const QString& text, const char* tab, const char* name) {
        ads::AdCreatorState state = blank();
        state.primaryText = text;
        state.connection = AdsConnectionEntity{};
        state.connection->pageName = QStringLiteral("Velmora Perfumes");
        QWidget* phone = screen(state, tab);
        phone->show();
        auto* part = named<QWidget>(phone, name);
        EXPECT_TRUE(part) << name;
        if (!part) return std::pair<QImage, QWidget*>{};
        EXPECT_TRUE(waitFor([part] { return part->width() > 0 && part->height() > 0; }));
        return std::pair{part->grab().toImage(), part};
    };
    const QString english = QStringLiteral(
        "Royal oud for Eid - free gift wrapping on every order this week, and samples of three new scents "
        "with every bottle.");
    const QString arabic = QStringLiteral(
        "عود ملكي للعيد - تغليف هدايا مجاني لكل طلب هذا الأسبوع، وعينات من ثلاثة عطور جديدة مع "
        "كل زجاجة.");
    for (const QString& text : {english, arabic}) {
        usePage("en");
        const QImage onEnglish = shown(text, "instagram", "adPreviewCaption").first;
        usePage("ar");
        const QImage onArabic = shown(text, "instagram", "adPreviewCaption").first;
        EXPECT_FALSE(onEnglish.isNull());
        EXPECT_TRUE(onEnglish == onArabic) << text.left(12).toStdString();
    }

    usePage("ar");
    QWidget* post = shown(english, "facebook", "adPreviewText").second;
    ASSERT_TRUE(post);
    const QList<std::pair<int, int>> lines = inkedLines(post);
    ASSERT_GE(lines.size(), 2);
    for (const auto& [first, last] : lines)
        EXPECT_GE(last, post->width() - 3) << first << " to " << last << " of " << post->width();
    usePage("en");
}

TEST_F(AdPreviewTest, TheStatusScreenFillsWithTheTallPictureOrSaysHowTo) {
    struct Case {
        const char* what;
        bool tall;
        bool video;
        int cards;
        bool hint;
        const char* counter;
    };
    const Case cases[] = {{"square picture only", false, false, 0, true, nullptr},
                          {"with a tall picture", true, false, 0, false, nullptr},
                          {"a video with a tall picture", true, true, 0, true, nullptr},
                          {"a carousel of one", false, false, 1, false, nullptr},
                          {"a carousel of three", false, false, 3, false, "1 / 3"}};
    for (const Case& c : cases) {
        ads::AdCreatorState state = blank();
        state.imageUrl = base() + QStringLiteral("/square.png");
        if (c.tall) state.imageTallUrl = base() + QStringLiteral("/tall.png");
        state.video = c.video;
        state.carousel = c.cards > 0;
        for (int i = 0; i < c.cards; ++i)
            state.cards.append(ads::AdCardDraft{base() + QStringLiteral("/card.png"), {}, {}});
        QWidget* status = screen(state, "status");
        EXPECT_EQ(named<QWidget>(status, "adPreviewTallHint") != nullptr, c.hint) << c.what;
        EXPECT_EQ(named<QWidget>(status, "adPreviewTallPicture") != nullptr, c.tall && !c.video) << c.what;
        auto* counter = named<QLabel>(status, "adPreviewCounter");
        EXPECT_EQ(counter ? counter->text() : QString(), QString::fromLatin1(c.counter ? c.counter : ""))
            << c.what;
        EXPECT_TRUE(texts(status).contains("Send message")) << c.what;
    }
}

TEST_F(AdPreviewTest, AVideoShowsWhetherItHasUploaded) {
    ads::AdCreatorState state = blank();
    state.video = true;
    EXPECT_TRUE(named<QWidget>(screen(state, "facebook"), "adPreviewNoVideo"));
    state.videoUrl = base() + QStringLiteral("/ad.mp4");
    EXPECT_TRUE(named<QWidget>(screen(state, "facebook"), "adPreviewPlay"));
}

TEST_F(AdPreviewTest, TheChatShowsTheGreetingAndTheQuestionsAsTheyAreSent) {
    ads::AdCreatorState state = blank();
    state.greeting = QStringLiteral(" Welcome ");
    state.questions = {QStringLiteral("Price?"), QString(),           QStringLiteral(" Today? "),
                       QStringLiteral("3"),      QStringLiteral("4"), QStringLiteral("5"),
                       QStringLiteral("6")};
    state.prefilledMessage = QStringLiteral("Hi, I'd like the oud");
    QWidget* chat = screen(state, "chat");
    EXPECT_EQ(named<QLabel>(chat, "adPreviewGreeting")->text(), "Welcome");
    QStringList questions;
    for (QLabel* bubble : chat->findChildren<QLabel*>(QStringLiteral("adPreviewQuestion")))
        questions << bubble->text();
    EXPECT_EQ(questions, (QStringList{"Price?", "Today?", "3", "4", "5"}));
    EXPECT_EQ(named<FitTextLabel>(chat, "adPreviewInputText")->text(), "Message");

    state.useQuestions = false;
    chat = screen(state, "chat");
    EXPECT_TRUE(chat->findChildren<QLabel*>(QStringLiteral("adPreviewQuestion")).isEmpty());
    EXPECT_EQ(named<FitTextLabel>(chat, "adPreviewInputText")->text(), "Hi, I'd like the oud");
}

TEST_F(AdPreviewTest, ThePreviewFollowsTheStepBesideItOrInADialog) {
    app->resize(1700, 900);
    auto* view = openCreator();
    ASSERT_TRUE(view);
    ASSERT_GE(view->width(), 1050);
    ASSERT_TRUE(named<QWidget>(view, "adPreviewColumn"));
    EXPECT_FALSE(named<QWidget>(view, "adShowPreview"));
    auto* phone = named<ads::AdPhoneView>(view, "adPhone");
    ASSERT_TRUE(phone);
    // The preview follows the typing.
    type(view, "adPrimaryText", QStringLiteral("Oud"));
    phone = named<ads::AdPhoneView>(view, "adPhone");
    EXPECT_EQ(named<FitTextLabel>(phone->screen(), "adPreviewText")->text(), "Oud");

    view->goTo(2);
    view->setAutoPlacements(false);
    for (const char* code : {"instagram", "instagram_story"})
        view->choosePlacement(QString::fromLatin1(code), false);
    view->goTo(1);
    EXPECT_EQ(view->state().previewTab, "chat");
    view->goTo(2);
    EXPECT_EQ(view->state().previewTab, "instagram"); // only Facebook is ticked
    click(view, "adPreviewTab_chat");
    EXPECT_EQ(view->state().previewTab, "chat");
    EXPECT_TRUE(named<QWidget>(named<ads::AdPhoneView>(view, "adPhone")->screen(), "adPreviewChatHeader"));

    app->resize(900, 800);
    QCoreApplication::processEvents();
    ASSERT_LT(view->width(), 1050);
    EXPECT_FALSE(named<QWidget>(view, "adPreviewColumn"));
    click(view, "adShowPreview");
    QWidget* dialog = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (dialog = named<QWidget>(view->window(), "adPreviewDialog")) != nullptr; }));
    click(dialog, "adPreviewTab_status");
    EXPECT_EQ(view->state().previewTab, "status");
    EXPECT_TRUE(waitFor([&] {
        auto* shown = named<ads::AdPhoneView>(dialog, "adPhone");
        return shown && shown->screen()->objectName() == QLatin1String("adPreviewStatus");
    }));
    expectNoStaleTexts(view);
    expectNoLatinText(view, adsLatinNames());
}

} // namespace
} // namespace velmora::test
