#pragma once

// The design page of the storefront's custom CSS: one text, stored in the store's theme and applied on
// every storefront page but the summary. A code editor (CSS highlighting, line numbers, always left to
// right) with a rail of colour swatches beside it, one per colour written on a line; a swatch opens a
// colour picker whose choice replaces that colour in the text. "Update" asks, then saves the whole text
// as typed.

#include "features/storefront/css_colors.h"
#include "features/storefront/saved_look.h"

#include <QCoro/QCoroTask>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QWidget>

#include <optional>

class QLabel;

namespace velmora {
class AlertDialog;
template <class Entries, class Request> class EditorPage;
class SubmitButton;
class TitleWidget;
} // namespace velmora

namespace velmora::storefront {

// CSS in the colours of the dark code theme: selectors, properties, values, strings, numbers, comments.
class CssHighlighter final : public QSyntaxHighlighter {
public:
    explicit CssHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

// The code field: an 80-wide gutter of line numbers, as tall as its lines (the page scrolls).
class CssCodeEditor final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CssCodeEditor(QWidget* parent = nullptr);
    // The field's height without a horizontal scroll bar: its lines and the space above and below them.
    [[nodiscard]] int fieldHeight() const;
    void paintGutter(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitHeight();
    void spaceLines();
    QWidget* m_gutter;
    int m_blocks = 0;
};

// The swatches beside the lines, each level with its line; a click on one reports its colour token.
class CssColorRail final : public QWidget {
    Q_OBJECT
public:
    explicit CssColorRail(QWidget* parent = nullptr);
    void setLines(QList<QList<ColorToken>> lines, qreal lineHeight);
    struct Swatch {
        QRectF rect;
        ColorToken token;
    };
    [[nodiscard]] const QList<Swatch>& swatches() const { return m_swatches; }
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void picked(const ColorToken& token);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QList<QList<ColorToken>> m_lines;
    QList<Swatch> m_swatches;
    qreal m_lineHeight = 0;
};

class CustomCssView final : public QWidget {
    Q_OBJECT
public:
    explicit CustomCssView(QWidget* parent = nullptr);

    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] CssCodeEditor* editor() const { return m_editor; }
    [[nodiscard]] CssColorRail* rail() const { return m_rail; }
    [[nodiscard]] const QList<QList<ColorToken>>& tokenLines() const { return m_tokenLines; }
    [[nodiscard]] std::optional<qreal> measuredLineHeight() const { return m_lineHeight; }
    [[nodiscard]] bool isLoading() const { return !m_look.answered(); }
    // The store's theme has been read, so an update can save.
    [[nodiscard]] bool hasTheme() const { return m_look.theme().has_value(); }
    // The text differs from the one loaded or saved last (leaving asks first).
    [[nodiscard]] bool hasChanges() const;

    // The picker over the window, started at the token's colour; OK writes the choice into the text.
    AlertDialog* editColor(const ColorToken& token);
    // Replaces the token's text with the colour, the caret right after it; a token that no longer fits
    // the text changes nothing.
    void applyColor(const ColorToken& token, const QColor& color);
    // The field's height over its lines gives the rail's line height; a result out of bounds, or within a
    // hair of the one kept, is not taken.
    void measureLineHeight();
    // "Update": the question, then the save.
    void askToUpdate();
    QCoro::Task<> updateCustomCss();

private:
    // Shows the loaded theme's CSS; with m_keepTyped, a text the merchant typed stays in the editor.
    void showTheme();
    void onCodeChanged();
    void retranslate();

    TitleWidget* m_frame = nullptr;
    QLabel* m_description = nullptr;
    SubmitButton* m_update = nullptr;
    CssCodeEditor* m_editor = nullptr;
    CssColorRail* m_rail = nullptr;
    QList<QList<ColorToken>> m_tokenLines;
    std::optional<qreal> m_lineHeight;
    SavedLook m_look{this, [this] { showTheme(); }};
    bool m_keepTyped = false;
    bool m_readOnly = false;
    // The CSS as typed; the request is the text to save.
    EditorPage<QString, QString>* m_page = nullptr;
};

} // namespace velmora::storefront
