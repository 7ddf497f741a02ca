#pragma once

// What a list shows besides its rows: the spinner while its first answer is on its way, the screen's
// own empty text after an empty answer, and after a failed one the failed line with its retry (where
// the screen has one). A failed answer is not an empty one: the rows shown before stay above the
// failed line. Shown rows need no panel, so it hides itself for them.

#include "ui/icon_glyph.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace velmora {

enum class ListState {
    loading, // nothing shown yet and a load on its way
    shown,   // the rows of the latest answer
    empty,   // the latest answer held no row
    failed,  // the latest load failed; what was shown before stays
};

// The screen's texts, set again from its retranslate. An empty failed text shows no failed line, an
// empty retry text no retry button.
struct ListStateTexts {
    QString empty;
    QString failed;
    QString retry;
    QString heading; // a line above the empty text (a screen's empty state)
};

// A screen's own empty state: a large icon above the heading and the text and, under them, the screen's
// own widget (a connect button, a footnote), in the screen's fonts and colours. What is left unset keeps
// the panel's look.
struct ListEmptyLook {
    IconGlyph icon{}; // none without a code point
    qreal iconSize = 0;
    QColor iconColour;
    std::optional<QFont> headingFont;
    QColor headingColour;
    std::optional<QFont> font;
    QColor textColour;
    int padding = -1;     // above and below (-1: the panel's own)
    int gap = -1;         // between its lines
    bool centred = false; // in the middle of a taller panel (else at its top)
};

class ListStatePanel : public QWidget {
    Q_OBJECT
public:
    explicit ListStatePanel(QWidget* parent = nullptr);

    void setTexts(ListStateTexts texts);
    void setState(ListState state);
    // The panel takes `action`, shown under the empty text while the list is empty.
    void setEmptyLook(const ListEmptyLook& look, QWidget* action = nullptr);
    [[nodiscard]] ListState state() const { return m_state; }

    [[nodiscard]] QLabel* textLabel() const { return m_text; }
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }
    [[nodiscard]] QWidget* spinner() const { return m_spinner; }

signals:
    void retryRequested();

private:
    void redraw();

    ListStateTexts m_texts;
    ListState m_state = ListState::loading;
    QStackedLayout* m_stack;
    QWidget* m_spinner;
    QWidget* m_line;
    QLabel* m_text;
    QPushButton* m_retry;
    QWidget* m_icon = nullptr;
    QLabel* m_heading = nullptr;
    QWidget* m_action = nullptr;
};

} // namespace velmora
