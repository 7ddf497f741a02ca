#include "ui/date_picker.h"
#include "ui/look.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace velmora {
namespace {

QDialog* openPicker() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == "pickDateDialog" && d->isVisible())
            return d;
    return nullptr;
}

TEST(PickDate, ResolvesToThePickedMinuteOrNothing) {
    QWidget screen;
    screen.show();
    const QDateTime initial(QDate(2024, 3, 5), QTime(14, 7, 33), Qt::UTC);

    QTimer::singleShot(0, [] {
        QDialog* dialog = openPicker();
        ASSERT_NE(dialog, nullptr);
        EXPECT_LE(dialog->maximumWidth(), look::pickDateMaxWidth);
        EXPECT_LE(dialog->maximumHeight(), look::pickDateMaxHeight);
        auto* calendar = dialog->findChild<QCalendarWidget*>("pickDateCalendar");
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5));
        calendar->setSelectedDate(QDate(2024, 4, 1));
        dialog->findChild<QTimeEdit*>("pickDateTime")->setTime(QTime(9, 30));
        dialog->accept();
    });
    const std::optional<QDateTime> picked = QCoro::waitFor(Constants::pickDate(&screen, initial));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, QDateTime(QDate(2024, 4, 1), QTime(9, 30), Qt::UTC));

    QTimer::singleShot(0, [] {
        QDialog* dialog = openPicker();
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_EQ(QCoro::waitFor(Constants::pickDate(&screen, std::nullopt)), std::nullopt);

    // The screen closing with the picker open: nothing, and no wait forever.
    auto* closing = new QWidget;
    closing->show();
    QTimer::singleShot(0, [closing] { delete closing; });
    EXPECT_EQ(QCoro::waitFor(Constants::pickDate(closing, std::nullopt)), std::nullopt);
}

// On an Arabic page the time still reads hours first, in Western digits: "07:39", never "39:07".
TEST(PickDate, TheTimeReadsHoursFirstOnAnArabicPage) {
    // The application laid out from the right, as an Arabic page is: the dialog is a window of its own
    // and takes the application's direction, not the screen's.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QWidget screen;
    screen.show();
    QTimer::singleShot(0, [] {
        QDialog* dialog = openPicker();
        ASSERT_NE(dialog, nullptr);
        auto* time = dialog->findChild<QTimeEdit*>("pickDateTime");
        EXPECT_EQ(time->text(), QStringLiteral("07:39"));
        EXPECT_EQ(time->layoutDirection(), Qt::LeftToRight);
        dialog->reject();
    });
    QCoro::waitFor(Constants::pickDate(&screen, QDateTime(QDate(2024, 3, 5), QTime(7, 39), Qt::UTC)));
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(PickDate, StaysWithinItsBounds) {
    QWidget screen;
    screen.show();
    const QDateTime earliest(QDate(2024, 3, 5), QTime(8, 15, 40), Qt::UTC);
    const QDateTime latest(QDate(2024, 3, 9), QTime(17, 45, 10), Qt::UTC);
    const Constants::PickDateBounds bounds{.earliest = earliest, .latest = latest};
    struct Case {
        QDateTime initial;
        QDate day;      // chosen in the calendar before the time; invalid: left as it opened
        QTime time;     // typed into the time field
        QDate shownDay; // the calendar's day when it opened
        QDateTime picked;
    };
    const Case cases[] = {
        // An initial moment after the last one opens on the last day, at the last minute.
        {QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC),
         {},
         {},
         QDate(2024, 3, 9),
         QDateTime(QDate(2024, 3, 9), QTime(17, 45), Qt::UTC)},
        // The first day's time field starts at the first bound's minute, and a minute under the bound
        // with seconds gives the bound itself.
        {QDateTime(QDate(2024, 3, 7), QTime(12, 0), Qt::UTC), QDate(2024, 3, 5), QTime(6, 0),
         QDate(2024, 3, 7), earliest},
        // Inside the bounds the picked minute is the answer.
        {QDateTime(QDate(2024, 3, 7), QTime(12, 0), Qt::UTC), QDate(2024, 3, 6), QTime(23, 10),
         QDate(2024, 3, 7), QDateTime(QDate(2024, 3, 6), QTime(23, 10), Qt::UTC)},
        // The last day stops at the last bound's minute.
        {QDateTime(QDate(2024, 3, 7), QTime(12, 0), Qt::UTC), QDate(2024, 3, 9), QTime(23, 59),
         QDate(2024, 3, 7), QDateTime(QDate(2024, 3, 9), QTime(17, 45), Qt::UTC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial.toString(Qt::ISODate).toStdString());
        QTimer::singleShot(0, [&c] {
            QDialog* dialog = openPicker();
            ASSERT_NE(dialog, nullptr);
            auto* calendar = dialog->findChild<QCalendarWidget*>("pickDateCalendar");
            EXPECT_EQ(calendar->minimumDate(), QDate(2024, 3, 5));
            EXPECT_EQ(calendar->maximumDate(), QDate(2024, 3, 9));
            EXPECT_EQ(calendar->selectedDate(), c.shownDay);
            if (c.day.isValid()) calendar->setSelectedDate(c.day);
            if (c.time.isValid()) dialog->findChild<QTimeEdit*>("pickDateTime")->setTime(c.time);
            dialog->accept();
        });
        EXPECT_EQ(QCoro::waitFor(Constants::pickDate(&screen, c.initial, bounds)), c.picked);
    }

    // A bound given in local time limits a picker that works in UTC by the same moment.
    QTimer::singleShot(0, [] {
        QDialog* dialog = openPicker();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QTimeEdit*>("pickDateTime")->setTime(QTime(23, 59));
        dialog->accept();
    });
    const QDateTime localLatest = latest.toLocalTime();
    const std::optional<QDateTime> picked = QCoro::waitFor(Constants::pickDate(
        &screen, QDateTime(QDate(2024, 3, 9), QTime(1, 0), Qt::UTC), {.latest = localLatest}));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->timeSpec(), Qt::UTC);
    EXPECT_EQ(*picked, QDateTime(QDate(2024, 3, 9), QTime(17, 45), Qt::UTC));
}

} // namespace
} // namespace velmora
