#include "features/templates/template_text_edit.h"

#include "features/templates/templates_look.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>

namespace velmora::templates {

VariableHighlighter::VariableHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {}

void VariableHighlighter::highlightBlock(const QString& text) {
    static const QRegularExpression variable(QStringLiteral(R"(\{\{\d+\}\})"));
    QTextCharFormat format;
    format.setForeground(look::variableColor);
    format.setBackground(look::variableGround);
    format.setFontWeight(QFont::Bold);
    auto matches = variable.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        setFormat(int(match.capturedStart()), int(match.capturedLength()), format);
    }
}

TemplateTextEdit::TemplateTextEdit(int lines, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_oneLine(lines <= 1) {
    new VariableHighlighter(document());
    setTabChangesFocus(true);
    if (m_oneLine) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    const int lineHeight = fontMetrics().lineSpacing();
    const int frame = int(document()->documentMargin() * 2) + contentsMargins().top() +
                      contentsMargins().bottom() + look::templateInputPadding * 2;
    setFixedHeight(lineHeight * qMax(1, lines) + frame);
    setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: %3px; "
                       "padding: %4px; } QPlainTextEdit:focus { border-color: %5; }")
            .arg(look::css(look::white), look::css(look::templateInputBorder))
            .arg(look::templateInputRadius)
            .arg(look::templateInputPadding)
            .arg(look::css(look::variableColor)));
}

void TemplateTextEdit::insertAtCaret(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.insertText(text); // replaces a selection
    setTextCursor(cursor);   // collapsed, right after the text
}

void TemplateTextEdit::keyPressEvent(QKeyEvent* event) {
    if (m_oneLine && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->ignore(); // the page's own Enter
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TemplateTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!m_oneLine || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    text.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    insertPlainText(text);
}

} // namespace velmora::templates

#include "moc_template_text_edit.cpp"
