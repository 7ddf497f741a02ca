#pragma once

// The small pieces the broadcast screens share: the coloured pills, a flat button of coloured text with
// its icon, the title row's refresh button and a question with two answers of the screen's own words.

#include "features/broadcasts/broadcast_rules.h"
#include "ui/icon_glyph.h"

#include <QCoroTask>
#include <QList>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace velmora {
class Chip;
}

namespace velmora::broadcasts {

// A rounded label: the text in the pill's colour on a light tint of it.
[[nodiscard]] QLabel* pillLabel(const BroadcastPill& pill, QWidget* parent = nullptr);
// The pills in a wrapping row.
[[nodiscard]] QWidget* pillRow(const QList<BroadcastPill>& pills, int lineGap, QWidget* parent = nullptr);
// A frameless button of coloured text after its icon.
[[nodiscard]] QPushButton* flatButton(const QString& objectName, IconGlyph icon, const QColor& color,
                                      QWidget* parent = nullptr);
void setFlatButton(QPushButton* button, const QString& text, IconGlyph icon, const QColor& color);
// A round choice of a row of them (a tag, a status filter): the kit's chip, outlined, filled in the
// dashboard colour while it is checked.
[[nodiscard]] Chip* choiceChip(const QString& text, QWidget* parent = nullptr);
// A filled button of white text, for the dialogs' answers.
[[nodiscard]] QPushButton* filledButton(const QString& text, const QColor& fill, QWidget* parent = nullptr);
// The round refresh button of a title row.
[[nodiscard]] QWidget* refreshButton(std::function<void()> action, QWidget* parent = nullptr);

// A question with a text button that answers no and a filled one that answers yes; closing it any other
// way is no, and so is a context that is gone.
[[nodiscard]] QCoro::Task<bool> askBroadcastQuestion(QWidget* context, QString title, QString message,
                                                     QString noText, QString yesText, QColor yesColor);

} // namespace velmora::broadcasts
