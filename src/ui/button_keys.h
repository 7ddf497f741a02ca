#pragma once

// Buttons answer the keyboard alike everywhere: a focused push or tool button takes Enter as it takes
// Space (Qt's own buttons answer Space only, and Enter only inside a native dialog). Check boxes and
// radio buttons keep Space alone.

class QObject;
class QEvent;

namespace velmora {

// Installs the watch on the application once; later calls do nothing. The root window calls it.
void answerEnterOnButtons();

// The watch's rule, for one event sent to one object: true when it pressed the button.
bool pressButtonOnEnter(QObject* target, QEvent* event);

} // namespace velmora
