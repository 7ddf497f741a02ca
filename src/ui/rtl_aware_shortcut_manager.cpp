#include "ui/rtl_aware_shortcut_manager.h"

#include "ui/look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora {
namespace {

bool inRange(char16_t c, char16_t low, char16_t high) {
    return c >= low && c <= high;
}

struct Stop {
    int offset;
    CaretAffinity affinity;
    qreal x;
};

} // namespace

bool isRtlChar(QChar ch) {
    const char16_t c = ch.unicode();
    return inRange(c, 0x0590, 0x08FF) || inRange(c, 0xFB1D, 0xFDFF) || inRange(c, 0xFE70, 0xFEFF);
}

bool isCaretLetter(QChar ch) {
    const char16_t c = ch.unicode();
    return inRange(c, u'A', u'Z') || inRange(c, u'a', u'z') || inRange(c, 0x00C0, 0x024F) ||
           inRange(c, 0x0370, 0x03FF) || inRange(c, 0x0400, 0x04FF) || isRtlChar(ch);
}

CaretAction decideCaretMove(const CaretInput& input, bool isRight, bool shift, bool control) {
    CaretAction ignore;
    const int base = input.selectionBase(), extent = input.selectionExtent();
    if (base < 0 || extent < 0) return ignore;
    const QString text = input.text();
    const int len = int(text.size());
    const int caret = std::clamp(extent, 0, len);
    const CaretAffinity affinity = input.affinity();
    auto [lineStart, lineEnd] = input.visualLine(caret, affinity);
    lineStart = std::clamp(lineStart, 0, len);
    lineEnd = std::clamp(lineEnd, 0, len);
    bool hasRtl = false;
    for (int i = lineStart; i < lineEnd && !hasRtl; ++i)
        hasRtl = isRtlChar(text[i]);
    if (!hasRtl) return ignore;

    const bool forward = input.direction() == Qt::RightToLeft ? !isRight : isRight;
    if (control) return {CaretAction::Kind::MoveByWord, 0, 0, CaretAffinity::Downstream, forward, shift};

    const int start = std::min(base, extent), end = std::max(base, extent);
    if (shift || start == end) {
        const bool before = caret >= 1 && isCaretLetter(text[caret - 1]);
        const bool after = caret < len && isCaretLetter(text[caret]);
        CaretAffinity attached = affinity;
        if (affinity == CaretAffinity::Downstream && !after && before)
            attached = CaretAffinity::Upstream;
        else if (affinity == CaretAffinity::Upstream && !before && after)
            attached = CaretAffinity::Downstream;
        const QRectF origin = input.caretRect(caret, attached);
        const qreal x0 = origin.left(), y0 = origin.center().y();

        std::vector<Stop> stops;
        for (int offset = lineStart; offset <= lineEnd; ++offset) {
            for (CaretAffinity a : {CaretAffinity::Upstream, CaretAffinity::Downstream}) {
                const QRectF r = input.caretRect(offset, a);
                if (std::abs(r.center().y() - y0) > r.height() / 2) continue; // another visual line
                const qreal dx = r.left() - x0;
                if (isRight ? dx > look::caretSamePlace : dx < -look::caretSamePlace)
                    stops.push_back({offset, a, r.left()});
            }
        }
        if (stops.empty())
            return {CaretAction::Kind::MoveByCharacter, 0, 0, CaretAffinity::Downstream, forward, shift};

        qreal target = stops.front().x;
        for (const Stop& s : stops)
            target = isRight ? std::min(target, s.x) : std::max(target, s.x);
        auto rank = [&](const Stop& s) {
            const int index = s.affinity == CaretAffinity::Upstream ? s.offset - 1 : s.offset;
            return index >= 0 && index < len && isCaretLetter(text[index]) ? 0 : 1;
        };
        const Stop* chosen = nullptr;
        for (const Stop& s : stops) {
            if (std::abs(s.x - target) > look::caretSamePlace) continue;
            if (!chosen) {
                chosen = &s;
                continue;
            }
            const int r = rank(s), rc = rank(*chosen);
            if (r < rc || (r == rc && std::abs(s.offset - caret) < std::abs(chosen->offset - caret)))
                chosen = &s;
        }
        if (shift) return {CaretAction::Kind::Select, base, chosen->offset, chosen->affinity, forward, true};
        return {CaretAction::Kind::Select, chosen->offset, chosen->offset, chosen->affinity, forward, false};
    }

    // A selection and no modifier: collapse it at its visual end on the pressed side.
    const qreal startX = input.caretRect(start, CaretAffinity::Downstream).left();
    const qreal endX = input.caretRect(end, CaretAffinity::Upstream).left();
    const bool atEnd = isRight ? startX < endX : startX > endX;
    if (atEnd) return {CaretAction::Kind::Select, end, end, CaretAffinity::Upstream, forward, false};
    return {CaretAction::Kind::Select, start, start, CaretAffinity::Downstream, forward, false};
}

namespace {

// The toolkit draws a caret at one place per offset (the leading edge of the character there) and keeps
// no affinity, so both affinities measure at that place and the input reports downstream.

class LineEditInput : public CaretInput {
public:
    explicit LineEditInput(QLineEdit* edit)
        : m_edit(edit)
        , m_layout(edit->text(), edit->font()) {
        QTextOption option;
        option.setTextDirection(edit->layoutDirection());
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
        QTextLine line = m_layout.createLine();
        if (line.isValid()) line.setLineWidth(1e6);
        m_layout.endLayout();
    }
    QString text() const override { return m_edit->text(); }
    int selectionBase() const override {
        if (!m_edit->hasSelectedText()) return m_edit->cursorPosition();
        return m_edit->cursorPosition() == m_edit->selectionStart() ? m_edit->selectionEnd()
                                                                    : m_edit->selectionStart();
    }
    int selectionExtent() const override { return m_edit->cursorPosition(); }
    CaretAffinity affinity() const override { return CaretAffinity::Downstream; }
    Qt::LayoutDirection direction() const override { return m_edit->layoutDirection(); }
    std::pair<int, int> visualLine(int, CaretAffinity) const override {
        return {0, int(m_edit->text().size())};
    }
    QRectF caretRect(int offset, CaretAffinity) const override {
        const QTextLine line = m_layout.lineAt(0);
        if (!line.isValid()) return {};
        return QRectF(line.cursorToX(offset), line.y(), 1, line.height());
    }

private:
    QLineEdit* m_edit;
    QTextLayout m_layout;
};

// Offsets are document positions; one visual line never leaves its block.
class DocumentInput : public CaretInput {
public:
    DocumentInput(QTextDocument* document, QTextCursor cursor)
        : m_document(document)
        , m_cursor(std::move(cursor)) {}
    QString text() const override { return m_document->toPlainText(); }
    int selectionBase() const override { return m_cursor.anchor(); }
    int selectionExtent() const override { return m_cursor.position(); }
    CaretAffinity affinity() const override { return CaretAffinity::Downstream; }
    Qt::LayoutDirection direction() const override {
        return m_cursor.block().textDirection() == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    }
    std::pair<int, int> visualLine(int offset, CaretAffinity) const override {
        const QTextBlock block = m_document->findBlock(offset);
        const QTextLayout* layout = block.layout();
        if (!layout) return {offset, offset};
        const QTextLine line = layout->lineForTextPosition(offset - block.position());
        if (!line.isValid()) return {block.position(), block.position() + block.length() - 1};
        const int start = block.position() + line.textStart();
        return {start, start + line.textLength()};
    }
    QRectF caretRect(int offset, CaretAffinity) const override {
        const QTextBlock block = m_document->findBlock(offset);
        const QTextLayout* layout = block.layout();
        if (!layout) return {};
        const int inBlock = offset - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid()) return {};
        const QPointF origin = layout->position();
        return QRectF(origin.x() + line.cursorToX(inBlock), origin.y() + line.y(), 1, line.height());
    }

private:
    QTextDocument* m_document;
    QTextCursor m_cursor;
};

QWidget* enclosingTextInput(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            return w;
    return nullptr;
}

bool keyboardNavigable(Qt::TextInteractionFlags flags) {
    return flags.testFlag(Qt::TextSelectableByKeyboard) || flags.testFlag(Qt::TextEditable);
}

void applyToLineEdit(QLineEdit* edit, const CaretAction& action) {
    switch (action.kind) {
    case CaretAction::Kind::Select:
        if (action.base == action.extent)
            edit->setCursorPosition(action.extent);
        else
            edit->setSelection(action.base, action.extent - action.base);
        break;
    case CaretAction::Kind::MoveByWord:
        if (action.forward)
            edit->cursorWordForward(action.extend);
        else
            edit->cursorWordBackward(action.extend);
        break;
    case CaretAction::Kind::MoveByCharacter:
        if (action.forward)
            edit->cursorForward(action.extend, 1);
        else
            edit->cursorBackward(action.extend, 1);
        break;
    case CaretAction::Kind::Ignore:
        break;
    }
}

QTextCursor applyToCursor(QTextCursor cursor, const CaretAction& action) {
    const auto mode = action.extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    switch (action.kind) {
    case CaretAction::Kind::Select:
        cursor.setPosition(action.base);
        cursor.setPosition(action.extent, QTextCursor::KeepAnchor);
        break;
    case CaretAction::Kind::MoveByWord:
        cursor.movePosition(action.forward ? QTextCursor::NextWord : QTextCursor::PreviousWord, mode);
        break;
    case CaretAction::Kind::MoveByCharacter:
        cursor.movePosition(action.forward ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                            mode);
        break;
    case CaretAction::Kind::Ignore:
        break;
    }
    return cursor;
}

} // namespace

std::unique_ptr<CaretInput> caretInputFor(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->echoMode() != QLineEdit::Normal) return nullptr;
        return std::make_unique<LineEditInput>(edit);
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        if (!keyboardNavigable(edit->textInteractionFlags())) return nullptr;
        return std::make_unique<DocumentInput>(edit->document(), edit->textCursor());
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        if (!keyboardNavigable(edit->textInteractionFlags())) return nullptr;
        return std::make_unique<DocumentInput>(edit->document(), edit->textCursor());
    }
    return nullptr;
}

RtlAwareShortcutManager::RtlAwareShortcutManager(QObject* parent)
    : QObject(parent) {}

RtlAwareShortcutManager* RtlAwareShortcutManager::install() {
    auto* manager = new RtlAwareShortcutManager(qApp);
    qApp->installEventFilter(manager);
    return manager;
}

bool RtlAwareShortcutManager::handleKeypress(QWidget* focused, const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress) return false; // key-repeat arrives as a press too
    if (event.key() != Qt::Key_Left && event.key() != Qt::Key_Right) return false;
    QWidget* target = enclosingTextInput(focused);
    if (!target || !target->isVisible()) return false;
    const std::unique_ptr<CaretInput> input = caretInputFor(target);
    if (!input) return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const CaretAction action =
        decideCaretMove(*input, event.key() == Qt::Key_Right, modifiers.testFlag(Qt::ShiftModifier),
                        modifiers.testFlag(Qt::ControlModifier));
    if (action.kind == CaretAction::Kind::Ignore) return false;
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        applyToLineEdit(edit, action);
    } else if (auto* edit = qobject_cast<QTextEdit*>(target)) {
        edit->setTextCursor(applyToCursor(edit->textCursor(), action));
        edit->ensureCursorVisible();
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(target)) {
        edit->setTextCursor(applyToCursor(edit->textCursor(), action));
        edit->ensureCursorVisible();
    }
    return true;
}

bool RtlAwareShortcutManager::eventFilter(QObject* watched, QEvent* event) {
    // A key event is offered to the focus widget and then to its parents; only the first delivery counts.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) return false;
    return handleKeypress(QApplication::focusWidget(), *static_cast<QKeyEvent*>(event));
}

} // namespace velmora

#include "moc_rtl_aware_shortcut_manager.cpp"
