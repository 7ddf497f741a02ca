// The messaging settings a merchant saves once and expects to find again: the business profile's text, a
// word that stops promotions, a new API key (whose whole value is shown once, only its start after), and
// the AI's reply times. Each is read again after the demo store has restarted.
#include "journeys/journey.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/chip.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

namespace velmora::journeys {

using l10n::InlineText;

class MessagingSettingsJourney : public Journey {
protected:
    // The profile page with the profile of its number loaded.
    QWidget* openProfile() {
        const S s = S::current();
        chooseMenuEntry(s.WHATSAPP_PROFILE_tab());
        QWidget* about = nullptr;
        EXPECT_TRUE(waitFor([&] { return (about = textBox(s.WHATSAPP_PROFILE_about())) != nullptr; }))
            << shownTexts().join(" | ").toStdString();
        settle();
        return about;
    }
};

TEST_P(MessagingSettingsJourney, TheProfilesAboutTextIsKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    QWidget* about = openProfile();
    ASSERT_TRUE(about);
    const QString typed = QStringLiteral("Oud and bakhoor from Nizwa. Open daily");
    ASSERT_NE(textIn(about), typed);
    ASSERT_NO_FATAL_FAILURE(type(about, typed));
    ASSERT_NO_FATAL_FAILURE(click(s.WHATSAPP_PROFILE_save()));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.WHATSAPP_PROFILE_saveSuccess()); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    about = openProfile();
    ASSERT_TRUE(about);
    EXPECT_EQ(textIn(about), typed);
}

TEST_P(MessagingSettingsJourney, AWordThatStopsPromotionsIsKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString page = InlineText{.en = "Stop promotions", .ar = "إيقاف العروض"}.text();
    const QString word = QStringLiteral("لا أريد");
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(page));
    ASSERT_NO_FATAL_FAILURE(click(InlineText{.en = "+ Add a word", .ar = "+ أضف كلمة"}.text()));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("newWord")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("newWord")), word));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return shows(word); }));
    ASSERT_NO_FATAL_FAILURE(click(InlineText{.en = "Save", .ar = "حفظ"}.text()));
    ASSERT_TRUE(
        waitFor([&] { return toasts().contains(InlineText{.en = "Saved", .ar = "تم الحفظ"}.text()); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(page));
    // The chip of a word of the merchant's own, with its cross to remove it.
    EXPECT_TRUE(waitFor([&] {
        auto* chip = qobject_cast<Chip*>(button(word));
        return chip && chip->objectName() == QLatin1String("ownWord") && chip->removable();
    })) << shownTexts().join(" | ").toStdString();
}

// A customer resubscribed from the list of those who stopped promotions is the store's own contact: the
// contacts list marks them opted out before, and no longer after; after a restart the list of those who
// stopped leaves them out and counts one fewer.
TEST_P(MessagingSettingsJourney, AResubscribedCustomerIsNoLongerOptedOutInTheContactsAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString number = QStringLiteral("96891071271"); // a seeded contact who typed STOP
    const QString page = InlineText{.en = "Stop promotions", .ar = "إيقاف العروض"}.text();
    const auto stopped = [&](int count) {
        return inLanguage("Customers who stopped (%1)", "العملاء الذين أوقفوا العروض (%1)").arg(count);
    };
    // Whether the contacts list shows the number's contact with the opted-out mark.
    const auto markedInContacts = [&] {
        chooseMenuEntry(inLanguage("Contacts", "جهات الاتصال"));
        type(named(QStringLiteral("contactsSearch")), number);
        EXPECT_TRUE(waitFor([&] { return showsRow(number); })) << shownTexts().join(" | ").toStdString();
        const auto [view, at] = row(number);
        bool marked = false;
        for (int column = 0; view && column < view->model()->columnCount(); ++column)
            marked = marked || view->model()
                                   ->index(at, column)
                                   .data(Qt::ToolTipRole)
                                   .toString()
                                   .contains(inLanguage("Opted out of marketing",
                                                        "ألغى الاشتراك في الرسائل التسويقية"));
        return marked;
    };
    ASSERT_TRUE(markedInContacts());

    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(page));
    ASSERT_NO_FATAL_FAILURE(click(stopped(23)));
    ASSERT_TRUE(waitFor([&] { return showsRow(number); })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(clickRowAction(number, inLanguage("Resubscribe", "إعادة الاشتراك")));
    // The warning is read whole before it is answered, in a narrow window too.
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("questionText")) != nullptr; }));
    settle();
    EXPECT_TRUE(inSight(named(QStringLiteral("questionText"))));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(inLanguage("Resubscribed", "تمت إعادة الاشتراك")); }));
    EXPECT_FALSE(markedInContacts());

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_FALSE(markedInContacts());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(page));
    ASSERT_NO_FATAL_FAILURE(click(stopped(22)));
    settle();
    EXPECT_FALSE(showsRow(number)) << shownTexts().join(" | ").toStdString();
}

TEST_P(MessagingSettingsJourney, ANewApiKeyIsListedByItsStartAfterARestartAndNeverShownWhole) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString page = InlineText{.en = "API Keys", .ar = "مفاتيح API"}.text();
    const QString name = QStringLiteral("POS test");
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(page));
    ASSERT_NO_FATAL_FAILURE(click(InlineText{.en = "New key", .ar = "مفتاح جديد"}.text()));
    ASSERT_NO_FATAL_FAILURE(
        type(InlineText{.en = "e.g. Order system", .ar = "مثال: نظام الطلبات"}.text(), name));
    ASSERT_NO_FATAL_FAILURE(click(InlineText{.en = "Create", .ar = "إنشاء"}.text()));
    QString whole;
    ASSERT_TRUE(waitFor([&] {
        auto* shown = qobject_cast<QLabel*>(named(QStringLiteral("newKeyValue")));
        whole = shown ? shown->text() : QString();
        return !whole.isEmpty();
    })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(InlineText{.en = "Done", .ar = "تم"}.text()));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(page));
    // The key's card: its name, its state and its start.
    QWidget* card = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QLabel* label : window()->findChildren<QLabel*>(QStringLiteral("keyName")))
            if (label->isVisible() && label->text() == name) card = label->parentWidget();
        return card != nullptr;
    })) << shownTexts().join(" | ").toStdString();
    auto* start = card->findChild<QLabel*>(QStringLiteral("keyPrefix"));
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->text().contains(whole.left(12))) << start->text().toStdString();
    QStringList states;
    for (QLabel* label : card->findChildren<QLabel*>())
        states << label->text();
    EXPECT_TRUE(states.contains(S::current().active())) << states.join(" | ").toStdString();
    EXPECT_FALSE(shows(whole)) << "the whole key is shown once only, when it is made";
}

// The hours typed into a reply time go into its hours in either language (an Arabic page once read
// "00:21" for 21:00 and kept 21:22 for a typed 22), and the time saved is the time found after a restart.
TEST_P(MessagingSettingsJourney, AnAiReplyTimeTypedIsTheTimeFoundAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString page = InlineText{.en = "AI Assistant", .ar = "المساعد الذكي"}.text();
    const QString autoReply =
        InlineText{.en = "Auto-reply to customers", .ar = "الرد التلقائي على العملاء"}.text();
    const QString schedule = InlineText{.en = "When does the AI reply?", .ar = "متى يرد المساعد؟"}.text();
    // The page, and its schedule card opened (shown once auto-reply is on).
    const auto openSchedule = [&](bool turnOn) {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(page));
        ASSERT_TRUE(waitFor([&] { return button(autoReply) != nullptr; }));
        settle();
        if (turnOn) ASSERT_NO_FATAL_FAILURE(click(autoReply));
        ASSERT_TRUE(waitFor([&] { return button(schedule) != nullptr; }))
            << shownTexts().join(" | ").toStdString();
        settle();
        ASSERT_NO_FATAL_FAILURE(click(schedule));
    };
    const auto startTime = [&] {
        auto* start = qobject_cast<QAbstractButton*>(named(QStringLiteral("aiWindowStart0")));
        return start ? start->text() : QString();
    };
    ASSERT_NO_FATAL_FAILURE(openSchedule(true));
    ASSERT_NO_FATAL_FAILURE(
        click(InlineText{.en = "Only at these times", .ar = "في هذه الأوقات فقط"}.text()));
    ASSERT_TRUE(waitFor([&] { return startTime() == QLatin1String("21:00"); })) << startTime().toStdString();
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("aiWindowStart0"))));
    QTimeEdit* picker = nullptr;
    ASSERT_TRUE(waitFor([&] {
        picker = qobject_cast<QTimeEdit*>(QApplication::focusWidget());
        return picker && picker->isVisible();
    }));
    EXPECT_EQ(picker->text(), QStringLiteral("21:00"));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_2));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_2));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return startTime() == QLatin1String("22:00"); })) << startTime().toStdString();
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("aiScheduleSave"))));
    ASSERT_TRUE(
        waitFor([&] { return toasts().contains(InlineText{.en = "Saved", .ar = "تم الحفظ"}.text()); }));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openSchedule(false));
    EXPECT_TRUE(waitFor([&] { return startTime() == QLatin1String("22:00"); })) << startTime().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Journeys, MessagingSettingsJourney, journeySettings(), settingName);

} // namespace velmora::journeys
