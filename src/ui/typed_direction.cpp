#include "ui/typed_direction.h"

#include "core/text_direction.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace velmora {

namespace {

constexpr const char* kWatched = "velmoraTypedDirection";
constexpr const char* kOwn = "velmoraOwnDirection";
// The direction the code gave the input before the watch, when it gave one.
constexpr const char* kGiven = "velmoraGivenDirection";
// Whether a line edit's text stood at its start (the default) before the watch.
constexpr const char* kStart = "velmoraStartAligned";
// A text box's document's own direction and side, kept while the watch places it.
constexpr const char* kDocumentDirection = "velmoraDocumentDirection";
constexpr const char* kDocumentSide = "velmoraDocumentSide";

QString inputText(QWidget* input) {
    if (auto* line = qobject_cast<QLineEdit*>(input)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(input)) return plain->document()->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(input)) return rich->document()->toPlainText();
    return {};
}

Qt::LayoutDirection pageDirection(const QWidget* input) {
    const QWidget* parent = input->parentWidget();
    return parent ? parent->layoutDirection() : QGuiApplication::layoutDirection();
}

void placeDocument(QWidget* input, QTextDocument* document, Qt::LayoutDirection direction,
                   Qt::Alignment side) {
    QTextOption option = document->defaultTextOption();
    if (option.textDirection() == direction && option.alignment() == side) return;
    if (!input->property(kDocumentDirection).isValid()) {
        input->setProperty(kDocumentDirection, int(option.textDirection()));
        input->setProperty(kDocumentSide, int(option.alignment()));
    }
    option.setTextDirection(direction);
    option.setAlignment(side);
    document->setDefaultTextOption(option);
}

// Gives a document back the direction and side it had before the watch placed it, so that a box made
// read-only after it was typed in shows its text as it would have from the start.
void releaseDocument(QWidget* input, QTextDocument* document) {
    const QVariant direction = input->property(kDocumentDirection);
    if (!direction.isValid()) return;
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LayoutDirection(direction.toInt()));
    option.setAlignment(Qt::Alignment(input->property(kDocumentSide).toInt()));
    document->setDefaultTextOption(option);
    input->setProperty(kDocumentDirection, QVariant());
    input->setProperty(kDocumentSide, QVariant());
}

class TypedDirectionWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::LayoutDirectionChange:
        case QEvent::ApplicationLayoutDirectionChange:
        case QEvent::ParentChange:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType()) return false;
        auto* input = static_cast<QWidget*>(watched);
        if (!qobject_cast<QLineEdit*>(input) && !qobject_cast<QPlainTextEdit*>(input) &&
            !qobject_cast<QTextEdit*>(input))
            return false;
        if (input->property(kOwn).toBool()) return false;
        // The line of a spin box, a date field or a combo box is placed by its owner.
        if (qobject_cast<QLineEdit*>(input) && input->parentWidget() &&
            (qobject_cast<QAbstractSpinBox*>(input->parentWidget()) ||
             qobject_cast<QComboBox*>(input->parentWidget())))
            return false;
        if (!input->property(kWatched).toBool()) watch(input);
        // The input's own handling of the event runs first (a text edit resets its document's direction).
        QTimer::singleShot(0, input, [guard = QPointer<QWidget>(input)] {
            if (guard) applyTypedDirection(guard);
        });
        return false;
    }

private:
    static void watch(QWidget* input) {
        input->setProperty(kWatched, true);
        if (input->testAttribute(Qt::WA_SetLayoutDirection))
            input->setProperty(kGiven, int(input->layoutDirection()));
        const auto apply = [input] { applyTypedDirection(input); };
        if (auto* line = qobject_cast<QLineEdit*>(input)) {
            const Qt::Alignment horizontal = line->alignment() & Qt::AlignHorizontal_Mask;
            line->setProperty(kStart, horizontal == Qt::AlignLeft || horizontal == Qt::AlignLeading);
            QObject::connect(line, &QLineEdit::textChanged, input, apply);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(input))
            QObject::connect(plain, &QPlainTextEdit::textChanged, input, apply);
        else if (auto* rich = qobject_cast<QTextEdit*>(input))
            QObject::connect(rich, &QTextEdit::textChanged, input, apply);
    }
};

} // namespace

void followTypedDirection() {
    static TypedDirectionWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new TypedDirectionWatch(qApp);
    qApp->installEventFilter(watch);
}

Qt::Alignment pageStartSide(Qt::LayoutDirection page) {
    return (page == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
}

void placesOwnDirection(QWidget* input) {
    input->setProperty(kOwn, true);
}

void applyTypedDirection(QWidget* input) {
    if (!input || input->property(kOwn).toBool()) return;
    const Qt::LayoutDirection page = pageDirection(input);
    const QVariant given = input->property(kGiven);
    const Qt::LayoutDirection fallback = given.isValid() ? Qt::LayoutDirection(given.toInt()) : page;
    const Qt::LayoutDirection direction = directionOfText(inputText(input)).value_or(fallback);
    const Qt::Alignment side = pageStartSide(page);
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        if (line->layoutDirection() != direction) line->setLayoutDirection(direction);
        // A centred or end-aligned field keeps its side; a field whose text starts at its start keeps
        // it on the page's start side, whichever way the letters run.
        if (line->property(kStart).toBool() && (line->alignment() & Qt::AlignHorizontal_Mask) != side)
            line->setAlignment(side | (line->alignment() & Qt::AlignVertical_Mask));
        return;
    }
    // A text shown read-only keeps the directions its document carries, each line its own when the
    // document gives none.
    QTextDocument* document = nullptr;
    bool readOnly = false;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(input)) {
        document = plain->document();
        readOnly = plain->isReadOnly();
    } else if (auto* rich = qobject_cast<QTextEdit*>(input)) {
        document = rich->document();
        readOnly = rich->isReadOnly();
    }
    if (!document) return;
    if (readOnly)
        releaseDocument(input, document);
    else
        placeDocument(input, document, direction, side);
}

} // namespace velmora
