#pragma once

// The console's dialog that picks an hour and a minute; Enter in its field picks the time.

#include <QCoroTask>
#include <QTime>

#include <optional>

class QWidget;

namespace velmora::ai {

// Opens the time picker over the context's window at `initial`; the picked time, or nothing when the
// dialog was closed without one (or the context is gone).
[[nodiscard]] QCoro::Task<std::optional<QTime>> aiPickTime(QWidget* context, QTime initial);

} // namespace velmora::ai
