#pragma once

// Buttons answer the keyboard alike everywhere: a focused push or tool button takes Enter as it takes
// Space (Qt's own buttons answer Space only, and Enter only inside a native dialog). Check boxes and
// radio buttons keep Space alone.

class QAbstractButton;
class QEvent;
class QObject;
class QWidget;

namespace velmora {

// Installs the watch on the application once; later calls do nothing. The root window calls it.
void answerEnterOnButtons();

// The watch's rule, for one event sent to one object: true when it pressed the button.
bool pressButtonOnEnter(QObject* target, QEvent* event);

// Enter in a one-line input of `form` (its inputs as they stand now) presses `submit` while it is on, as
// a form dialog's Save; a view-only member's shut button takes none.
void submitOnEnter(QWidget* form, QAbstractButton* submit);

} // namespace velmora
