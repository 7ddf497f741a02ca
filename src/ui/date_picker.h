#pragma once

// The date-and-time picker of the stock transaction filters: a dialog over the current screen that
// resolves to the picked moment, or to nothing when it is closed without a choice.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <optional>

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

// Without an initial moment the picker starts at the current time in UTC. The answer keeps the time spec
// of the initial moment (UTC without one).
[[nodiscard]] QCoro::Task<std::optional<QDateTime>> pickDate(QWidget* parent,
                                                             std::optional<QDateTime> initial);

} // namespace velmora::Constants
