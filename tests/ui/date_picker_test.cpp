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

} // namespace
} // namespace velmora
