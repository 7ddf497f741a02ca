#include "ui/date_picker.h"

#include "ui/look.h"

#include <QCalendarWidget>
#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace velmora::Constants {

QCoro::Task<std::optional<QDateTime>> pickDate(QWidget* parent, std::optional<QDateTime> initial) {
    const QDateTime start = initial.value_or(QDateTime::currentDateTimeUtc());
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
    calendar->setSelectedDate(start.date());
    auto* time = new QTimeEdit(start.time(), dialog);
    time->setObjectName(QStringLiteral("pickDateTime"));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(calendar);
    layout->addWidget(time);
    layout->addWidget(buttons);

    // The choice is read when the dialog finishes, while its fields exist; a dialog that goes away with
    // its parent counts as closed without a choice. The answer is handed over through an object of the
    // coroutine's own, since the resumption is queued and the dialog may be gone by then.
    const Qt::TimeSpec spec = start.timeSpec();
    auto answer = std::make_unique<PickDateAnswer>();
    PickDateAnswer* raw = answer.get();
    QObject::connect(dialog, &QDialog::finished, raw, [raw, calendar, time, spec](int result) {
        if (result == QDialog::Accepted)
            raw->picked =
                QDateTime(calendar->selectedDate(), QTime(time->time().hour(), time->time().minute()), spec);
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
