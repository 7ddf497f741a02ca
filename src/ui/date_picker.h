#pragma once

// The date-and-time picker of the dashboard's date filters and date fields: a dialog over the current
// screen that resolves to the picked moment, or to nothing when it is closed without a choice.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <optional>

class QCalendarWidget;
class QWidget;

namespace velmora::Constants {

// Carries a picker's answer to the waiting coroutine.
class PickDateAnswer : public QObject {
    Q_OBJECT
public:
    std::optional<QDateTime> picked;
    bool finished = false;
signals:
    void done();
};

// The first and the last moment that may be chosen; either may be left open.
struct PickDateBounds {
    std::optional<QDateTime> earliest;
    std::optional<QDateTime> latest;
};

// Without an initial moment the picker starts at the current time in UTC. The answer keeps the time spec
// of the initial moment (UTC without one). With bounds, the calendar offers only the days between them,
// the time field only the minutes of that day between them, and the answer (the initial moment too) is
// never before `earliest` nor after `latest`: a bound with seconds is the answer itself when the picked
// minute falls outside it.
[[nodiscard]] QCoro::Task<std::optional<QDateTime>>
pickDate(QWidget* parent, std::optional<QDateTime> initial, PickDateBounds bounds = {});

// A calendar in the interface language with the pages' Western digits, whose week starts on the
// store's country's first day and whose weekend days are that country's.
void placeCalendar(QCalendarWidget* calendar);

} // namespace velmora::Constants
