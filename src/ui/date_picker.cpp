#include "ui/date_picker.h"

#include "l10n/date_time_text.h"
#include "ui/look.h"

#include <QCalendarWidget>
#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::Constants {

namespace date_picker {

// The moment moved inside the bounds; an earliest bound after the latest one yields to the latest.
QDateTime clamped(QDateTime moment, const PickDateBounds& bounds) {
    if (bounds.earliest && moment < *bounds.earliest) moment = bounds.earliest->toTimeSpec(moment.timeSpec());
    if (bounds.latest && moment > *bounds.latest) moment = bounds.latest->toTimeSpec(moment.timeSpec());
    return moment;
}

} // namespace date_picker

void placeCalendar(QCalendarWidget* calendar) {
    calendar->setLocale(l10n::displayLocale());
    const QLocale week = l10n::weekLocale();
    calendar->setFirstDayOfWeek(week.firstDayOfWeek());
    // The toolkit paints Saturday and Sunday as the weekend; the country's own days replace them.
    const QList<Qt::DayOfWeek> working = week.weekdays();
    QTextCharFormat weekend;
    weekend.setForeground(look::pickDateWeekend);
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const auto dayOfWeek = Qt::DayOfWeek(day);
        calendar->setWeekdayTextFormat(dayOfWeek, working.contains(dayOfWeek) ? QTextCharFormat() : weekend);
    }
}

QCoro::Task<std::optional<QDateTime>> pickDate(QWidget* parent, std::optional<QDateTime> initial,
                                               PickDateBounds bounds) {
    using date_picker::clamped;
    const QDateTime start = clamped(initial.value_or(QDateTime::currentDateTimeUtc()), bounds);
    const Qt::TimeSpec spec = start.timeSpec();
    // The bounds as the dialog shows them: in the initial moment's time spec, to the minute.
    const std::optional<QDateTime> earliest =
        bounds.earliest ? std::optional(bounds.earliest->toTimeSpec(spec)) : std::nullopt;
    const std::optional<QDateTime> latest =
        bounds.latest ? std::optional(bounds.latest->toTimeSpec(spec)) : std::nullopt;
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("pickDateDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumSize(look::pickDateMaxWidth, look::pickDateMaxHeight);
    dialog->setStyleSheet(
        QStringLiteral("QDialog#pickDateDialog { border-radius: %1px; }").arg(look::pickDateCornerRadius));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(look::pickDatePadding, look::pickDatePadding, look::pickDatePadding,
                               look::pickDatePadding);
    layout->setSpacing(look::pickDatePadding);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("pickDateCalendar"));
    if (earliest) calendar->setMinimumDate(earliest->date());
    if (latest) calendar->setMaximumDate(latest->date());
    calendar->setSelectedDate(start.date());
    placeCalendar(calendar);
    auto* time = new QTimeEdit(start.time(), dialog);
    time->setLocale(l10n::displayLocale());
    time->setObjectName(QStringLiteral("pickDateTime"));
    // A time reads hours first on both pages: its sections never swap sides on an Arabic page. The
    // direction goes first, since the field turns a format round that it is given while right to left.
    time->setLayoutDirection(Qt::LeftToRight);
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    // On the first or the last day the time field stops at the bound's minute.
    const auto limitTime = [calendar, time, earliest, latest] {
        const QDate day = calendar->selectedDate();
        const QTime first = earliest && earliest->date() == day
                                ? QTime(earliest->time().hour(), earliest->time().minute())
                                : QTime(0, 0);
        const QTime last = latest && latest->date() == day
                               ? QTime(latest->time().hour(), latest->time().minute())
                               : QTime(23, 59, 59, 999);
        time->setTimeRange(first, std::max(first, last));
    };
    limitTime();
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, time, limitTime);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(calendar);
    layout->addWidget(time);
    layout->addWidget(buttons);

    // The choice is read when the dialog finishes, while its fields exist; a dialog that goes away with
    // its parent counts as closed without a choice. The answer is handed over through an object of the
    // coroutine's own, since the resumption is queued and the dialog may be gone by then.
    auto answer = std::make_unique<PickDateAnswer>();
    PickDateAnswer* raw = answer.get();
    QObject::connect(dialog, &QDialog::finished, raw, [raw, calendar, time, spec, bounds](int result) {
        if (result == QDialog::Accepted)
            raw->picked = clamped(
                QDateTime(calendar->selectedDate(), QTime(time->time().hour(), time->time().minute()), spec),
                bounds);
        emit raw->done();
    });
    QObject::connect(dialog, &QObject::destroyed, raw, [raw] {
        if (!raw->finished) emit raw->done();
    });
    QObject::connect(raw, &PickDateAnswer::done, raw, [raw] { raw->finished = true; });
    dialog->open();
    co_await qCoro(raw, &PickDateAnswer::done);
    co_return answer->picked;
}

} // namespace velmora::Constants

#include "moc_date_picker.cpp"
