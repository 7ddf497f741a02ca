#pragma once

// Left and Right in text that mixes right-to-left script with Latin letters or digits. The toolkit's
// arrow keys move the caret in storage order, so in such a line the caret jumps about the screen; here,
// when the caret's visual line holds a right-to-left character, Left and Right move the caret (or the
// selection's moving end) to the nearest caret place visually to that side on the same line. Other
// lines, password inputs and all other keys keep the standard behaviour. One filter serves the whole
// application; it keeps no state between key presses.

#include <QObject>
#include <QRectF>
#include <QString>

#include <memory>
#include <utility>

class QKeyEvent;
class QWidget;

namespace velmora {

// Which character a caret offset is attached to: the one before it (upstream) or after it (downstream).
enum class CaretAffinity { Upstream, Downstream };

// What the caret logic reads of the focused input.
class CaretInput {
public:
    virtual ~CaretInput() = default;
    [[nodiscard]] virtual QString text() const = 0;
    [[nodiscard]] virtual int selectionBase() const = 0;
    [[nodiscard]] virtual int selectionExtent() const = 0;
    [[nodiscard]] virtual CaretAffinity affinity() const = 0;
    [[nodiscard]] virtual Qt::LayoutDirection direction() const = 0;
    // The range [start, end] of the visual line that holds the caret position.
    [[nodiscard]] virtual std::pair<int, int> visualLine(int offset, CaretAffinity affinity) const = 0;
    // The caret drawn at an offset, in the input's own coordinates.
    [[nodiscard]] virtual QRectF caretRect(int offset, CaretAffinity affinity) const = 0;
};

struct CaretAction {
    enum class Kind { Ignore, Select, MoveByWord, MoveByCharacter };
    Kind kind = Kind::Ignore;
    // Select: the new selection.
    int base = 0;
    int extent = 0;
    CaretAffinity affinity = CaretAffinity::Downstream;
    // The standard moves: logical direction and whether the selection is extended.
    bool forward = true;
    bool extend = false;
};

// The decision for one press of Left (`isRight` false) or Right.
[[nodiscard]] CaretAction decideCaretMove(const CaretInput& input, bool isRight, bool shift, bool control);

// Hebrew and Arabic code units, presentation forms included.
[[nodiscard]] bool isRtlChar(QChar c);
// Letters for choosing between caret places at the same spot; Arabic-Indic digits count, Western digits,
// spaces and punctuation do not.
[[nodiscard]] bool isCaretLetter(QChar c);

// The caret view of a line edit, a text edit or a plain text edit; nothing for other widgets and for
// inputs that hide their text or cannot be navigated by keyboard.
[[nodiscard]] std::unique_ptr<CaretInput> caretInputFor(QWidget* widget);

class RtlAwareShortcutManager : public QObject {
    Q_OBJECT
public:
    explicit RtlAwareShortcutManager(QObject* parent = nullptr);
    // Installs one manager as an application-wide event filter; it lives as long as the application.
    static RtlAwareShortcutManager* install();

    // True when the key was consumed.
    bool handleKeypress(QWidget* focused, const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace velmora
