#pragma once

// The channels pages style their buttons, which takes away the system's focus frame; this puts a ring
// back on the button that has the keyboard focus, so Tab shows where Space will act.

#include "features/channels/channels_look.h"

#include <QAbstractButton>

namespace velmora::channels {

inline void withFocusRing(QAbstractButton* button) {
    button->setStyleSheet(button->styleSheet() +
                          QStringLiteral(" QPushButton:focus { border: %1px solid %2; }")
                              .arg(look::channelsFocusRing)
                              .arg(look::css(look::channelsFocus)));
}

} // namespace velmora::channels
