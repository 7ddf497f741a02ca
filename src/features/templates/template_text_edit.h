#pragma once

// The template editor's header and body inputs: plain text in which every numbered variable ("{{1}}")
// shows in bold blue on a faint blue ground while it is typed. The header input keeps to one line.

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

namespace velmora::templates {

class VariableHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit VariableHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

class TemplateTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // `lines` visible lines; one line also refuses line breaks (typed or pasted).
    explicit TemplateTextEdit(int lines, QWidget* parent = nullptr);

    // Replaces the selection (or inserts at the caret) and puts the caret after the inserted text.
    void insertAtCaret(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool m_oneLine;
};

} // namespace velmora::templates
