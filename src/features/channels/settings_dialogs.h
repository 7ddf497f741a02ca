#pragma once

// The questions of the messaging settings pages: a title, a text and two answers with the page's own
// words ("Cancel" and "Revoke", "Cancel" and "Restore"); closing the dialog any other way answers no.

#include "ui/icon_glyph.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace velmora::channels {

struct SettingsQuestion {
    QString title;
    QString text;
    QString no;
    QString yes;
    bool danger = false;          // a red "yes"; otherwise filled in the dashboard's colour
    std::optional<int> textWidth; // the text's width, when it is fixed
};

// True for the "yes" answer (its button is "questionYes"; the other "questionNo").
[[nodiscard]] QCoro::Task<bool> askSettingsQuestion(QWidget* context, IconGlyph icon,
                                                    SettingsQuestion question);

} // namespace velmora::channels
