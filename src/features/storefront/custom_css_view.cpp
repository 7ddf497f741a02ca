#include "features/storefront/custom_css_view.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "features/storefront/site_look.h"
#include "features/storefront/storefront_look.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/color_picker.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmora::storefront {

namespace custom_css {

QFont codeFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(look::cssCodeSize);
    return font;
}

QTextCharFormat colored(const QColor& color) {
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

} // namespace custom_css

using namespace custom_css;

// ---- Highlighting

CssHighlighter::CssHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document) {}

void CssHighlighter::highlightBlock(const QString& text) {
    // The state carried from line to line: whether a comment is open, and the depth of braces.
    const int previous = previousBlockState() < 0 ? 0 : previousBlockState();
    bool inComment = previous & 1;
    int depth = previous >> 1;
    bool inValue = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Whether the words from `at` on name a rule's selector (a "{" comes before any ";" or "}").
    const auto selectorAhead = [&](qsizetype at) {
        for (qsizetype j = at; j < n; ++j) {
            if (text[j] == u'{') return true;
            if (text[j] == u';' || text[j] == u'}') return false;
        }
        return depth == 0;
    };
    // Colours the name that starts at `i` and goes on after it.
    const auto colourName = [&](const QColor& colour) {
        qsizetype j = i + 1;
        while (j < n && isNameChar(text[j]))
            ++j;
        setFormat(int(i), int(j - i), colored(colour));
        i = j;
    };
    while (i < n) {
        if (inComment) {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i);
            const qsizetype end = close < 0 ? n : close + 2;
            setFormat(int(i), int(end - i), colored(look::cssComment));
            i = end;
            if (close >= 0) inComment = false;
            continue;
        }
        const QChar c = text[i];
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            inComment = true;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < n && text[j] != c)
                j += text[j] == u'\\' ? 2 : 1;
            j = std::min(n, j + 1);
            setFormat(int(i), int(j - i), colored(look::cssString));
            i = j;
            continue;
        }
        if (c == u'{') {
            ++depth;
            inValue = false;
            ++i;
            continue;
        }
        if (c == u'}') {
            depth = std::max(0, depth - 1);
            inValue = false;
            ++i;
            continue;
        }
        if (c == u';') {
            inValue = false;
            ++i;
            continue;
        }
        if (c == u'@') {
            colourName(look::cssTag);
            continue;
        }
        const bool selector = !inValue && selectorAhead(i);
        if (selector) {
            if (c == u'.' || c == u'#' || c == u':') {
                qsizetype j = i + 1;
                while (j < n && (isNameChar(text[j]) || text[j] == u':'))
                    ++j;
                setFormat(int(i), int(j - i), colored(c == u'.' ? look::cssSelectorClass : look::cssString));
                i = j;
                continue;
            }
            if (c == u'[') {
                const qsizetype close = text.indexOf(u']', i);
                const qsizetype end = close < 0 ? n : close + 1;
                setFormat(int(i), int(end - i), colored(look::cssString));
                i = end;
                continue;
            }
            if (c.isLetter() || c == u'*') {
                colourName(look::cssTag);
                continue;
            }
            ++i;
            continue;
        }
        if (!inValue) {
            if (c == u':') {
                inValue = true;
                ++i;
                continue;
            }
            if (isNameChar(c)) {
                colourName(look::cssProperty);
                continue;
            }
            ++i;
            continue;
        }
        // A value: numbers with their units, colours, functions and the priority mark.
        if (c.isDigit() || (c == u'#') || ((c == u'-' || c == u'.') && i + 1 < n && text[i + 1].isDigit())) {
            qsizetype j = i + 1;
            while (j < n && (isNameChar(text[j]) || text[j] == u'.' || text[j] == u'%'))
                ++j;
            setFormat(int(i), int(j - i), colored(look::cssNumber));
            i = j;
            continue;
        }
        if (c == u'!') {
            colourName(look::cssComment);
            continue;
        }
        if (c.isLetter()) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(text[j]))
                ++j;
            if (j < n && text[j] == u'(') setFormat(int(i), int(j - i), colored(look::cssString));
            i = j;
            continue;
        }
        ++i;
    }
    setCurrentBlockState(int(inComment) | (std::min(depth, 1 << 20) << 1));
}

// ---- The code field

class CssGutter final : public QWidget {
public:
    explicit CssGutter(CssCodeEditor* editor)
        : QWidget(editor)
        , m_editor(editor) {}

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->paintGutter(event); }

private:
    CssCodeEditor* m_editor;
};

CssCodeEditor::CssCodeEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_gutter(new CssGutter(this)) {
    setObjectName(QStringLiteral("customCssCode"));
    setLayoutDirection(Qt::LeftToRight);
    setFont(codeFont());
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab indents as in any code editor; Ctrl+Tab (Ctrl+Shift+Tab) moves the keyboard on.
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);
    document()->setDefaultTextOption(QTextOption(Qt::AlignLeft | Qt::AlignAbsolute));
    // After the text option, which brings a tab stop of its own.
    setTabStopDistance(look::cssTabColumns * QFontMetricsF(codeFont()).horizontalAdvance(u' '));
    setViewportMargins(look::cssGutterWidth + look::cssCodeStart, look::cssFieldPaddingY, 0,
                       look::cssFieldPaddingY);
    setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: %2; selection-background-color: %3; "
                       "border: none; }")
            .arg(look::css(look::cssBackground), look::css(look::cssPlain), look::css(look::cssSelection)));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, look::cssCaret);
    setPalette(palette);
    new CssHighlighter(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] {
        spaceLines();
        fitHeight();
    });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    });
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitHeight(); });
    spaceLines();
    fitHeight();
}

void CssCodeEditor::spaceLines() {
    // Every line 1.35 times the font's own height. A new line takes its neighbour's spacing; a paste or
    // a whole new text may bring lines without it.
    const int blocks = blockCount();
    if (blocks == m_blocks &&
        document()->firstBlock().blockFormat().lineHeightType() == QTextBlockFormat::ProportionalHeight)
        return;
    m_blocks = blocks;
    const bool modified = document()->isModified();
    QTextCursor all(document());
    all.joinPreviousEditBlock();
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(look::cssLineHeight * 100, QTextBlockFormat::ProportionalHeight);
    all.mergeBlockFormat(format);
    all.endEditBlock();
    document()->setModified(modified);
}

int CssCodeEditor::fieldHeight() const {
    const QTextBlock last = document()->lastBlock();
    const qreal lines = blockBoundingGeometry(last).bottom();
    return int(std::ceil(lines)) + 2 * look::cssFieldPaddingY;
}

void CssCodeEditor::fitHeight() {
    const int bar = horizontalScrollBar()->maximum() > 0 ? horizontalScrollBar()->sizeHint().height() : 0;
    setFixedHeight(fieldHeight() + bar);
    verticalScrollBar()->setValue(0); // every line shows: the page scrolls, not the field
}

void CssCodeEditor::keyPressEvent(QKeyEvent* event) {
    // Tab indents; with Ctrl it moves the keyboard to the next (with Shift, the previous) stop.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && event->modifiers() & Qt::ControlModifier) {
        // The editor keeps the keyboard for its own Tab; the widget's chain moves it on.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CssCodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect inner = contentsRect();
    m_gutter->setGeometry(inner.left(), inner.top(), look::cssGutterWidth, inner.height());
}

void CssCodeEditor::paintGutter(QPaintEvent* event) {
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), look::cssBackground);
    painter.setFont(font());
    painter.setPen(look::cssComment);
    QTextBlock block = firstVisibleBlock();
    const QPointF offset = contentOffset() + QPointF(0, look::cssFieldPaddingY);
    const QFontMetricsF metrics(font());
    while (block.isValid()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > event->rect().bottom()) break;
        if (block.isVisible()) {
            // The number sits on the line's first row, where its letters are.
            const qreal lineTop = box.top() + (box.height() - metrics.height()) / 2;
            painter.drawText(
                QRectF(0, lineTop, look::cssGutterWidth - look::cssGutterNumberEnd, metrics.height()),
                Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
        }
        block = block.next();
    }
}

// ---- The rail

CssColorRail::CssColorRail(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("customCssRail"));
    setMouseTracking(true);
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
}

void CssColorRail::setLines(QList<QList<ColorToken>> lines, qreal lineHeight) {
    m_lines = std::move(lines);
    m_lineHeight = lineHeight;
    m_swatches.clear();
    const qreal side = look::cssSwatchSide;
    for (qsizetype line = 0; line < m_lines.size(); ++line) {
        const qreal top = look::cssRailTop + line * m_lineHeight + (m_lineHeight - side) / 2;
        const auto& tokens = m_lines[line];
        for (qsizetype i = 0; i < std::min<qsizetype>(tokens.size(), color_rail::kMaxSwatches); ++i)
            m_swatches.append(
                {QRectF(look::cssRailPadding + i * (side + look::cssSwatchGap), top, side, side), tokens[i]});
    }
    setFixedWidth(color_rail::width(m_lines));
    updateGeometry();
    update();
}

QSize CssColorRail::sizeHint() const {
    return {color_rail::width(m_lines), int(look::cssRailTop + m_lines.size() * m_lineHeight)};
}

void CssColorRail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Swatch& swatch : m_swatches) {
        QPainterPath shape;
        shape.addRoundedRect(swatch.rect, look::cssSwatchRadius, look::cssSwatchRadius);
        if (swatch.token.color.alpha() < 255) {
            painter.save();
            painter.setClipPath(shape);
            paintChecker(painter, swatch.rect);
            painter.restore();
        }
        painter.fillPath(shape, swatch.token.color);
        painter.setPen(QPen(look::cssSwatchBorder, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
}

void CssColorRail::mousePressEvent(QMouseEvent* event) {
    for (const Swatch& swatch : m_swatches)
        if (swatch.rect.contains(event->position())) {
            emit picked(swatch.token);
            return;
        }
    QWidget::mousePressEvent(event);
}

void CssColorRail::mouseMoveEvent(QMouseEvent* event) {
    const bool over = std::any_of(m_swatches.cbegin(), m_swatches.cend(),
                                  [&](const Swatch& s) { return s.rect.contains(event->position()); });
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ---- The page

CustomCssView::CustomCssView(QWidget* parent)
    : QWidget(parent)
    , m_readOnly(PageAccess::currentPageIsReadOnly()) {
    setObjectName(QStringLiteral("customCssView"));
    auto* scroll = transparentScroll();
    scroll->setObjectName(QStringLiteral("customCssBody"));
    auto* body = new QWidget;
    body->setLayoutDirection(Qt::LeftToRight); // code reads left to right in both languages
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(look::cssBodySide, 0, look::cssBodySide, look::cssBodyBottom);
    auto* box = new Panel({.fill = look::cssBackground,
                           .border = look::cssBoxBorder,
                           .radius = look::cssBoxRadius,
                           .padding = 0,
                           .gap = 0});
    box->setObjectName(QStringLiteral("customCssBox"));
    auto* row = new QHBoxLayout(box);
    // Inside the 1-px border, clear of the rounded corners.
    const int clear = look::cssBoxRadius / 2 + 1;
    row->setContentsMargins(2, clear, clear, clear);
    row->setSpacing(0);
    m_rail = new CssColorRail;
    m_editor = new CssCodeEditor;
    m_editor->setReadOnly(m_readOnly);
    row->addWidget(m_rail, 0, Qt::AlignTop);
    row->addWidget(m_editor, 1, Qt::AlignTop);
    column->addWidget(box);
    column->addStretch();
    scroll->setWidget(body);
    body->setAutoFillBackground(false);

    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(look::cssDescriptionGap, 0, 0, 0);
    m_description = new QLabel;
    m_description->setObjectName(QStringLiteral("customCssDescription"));
    m_description->setWordWrap(true);
    m_description->setFont(uiFont(look::cssDescriptionSize));
    m_description->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::cssDescription)));
    topRow->addWidget(m_description, 1);

    m_update = new SubmitButton(
        S::current().THEMING_update(), [this] { askToUpdate(); }, true);
    m_update->setObjectName(QStringLiteral("customCssUpdate"));
    m_frame = new TitleWidget(scroll, false, l10n::pageLine(S::current().TABS_customCss()),
                              {.botChild = m_update, .loadingBoolToCheck = true, .topChild = top});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // Nothing can be saved before the store's theme has been read.
    m_page = new EditorPage<QString, QString>(
        this, QString(), [this] { return m_editor->toPlainText(); },
        [this](const QString& css) -> Checked<QString> {
            if (!m_look.theme()) return SiteLook::notLoaded();
            return css;
        });
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { onCodeChanged(); });
    connect(m_rail, &CssColorRail::picked, this, [this](const ColorToken& token) { (void)editColor(token); });
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    onCodeChanged();
    m_look.load();
}

bool CustomCssView::hasChanges() const {
    return m_page->dirty();
}

void CustomCssView::retranslate() {
    const S& s = S::current();
    m_frame->titleLabel()->setText(l10n::pageLine(s.TABS_customCss()));
    m_description->setText(s.CUSTOMCSS_description());
    m_update->setText(s.THEMING_update());
    m_update->label()->setText(s.THEMING_update());
}

void CustomCssView::onCodeChanged() {
    m_tokenLines = colorTokenLines(m_editor->toPlainText());
    m_rail->setLines(m_tokenLines, m_lineHeight.value_or(look::cssCodeSize * look::cssLineHeight));
    QPointer<CustomCssView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->measureLineHeight();
    });
}

void CustomCssView::measureLineHeight() {
    const int height = m_editor->fieldHeight();
    const qsizetype lines = m_tokenLines.size();
    if (height <= 0 || lines == 0) return;
    const qreal h = qreal(height - 2 * look::cssFieldPaddingY) / qreal(lines);
    if (!(h > look::cssMinLineHeight && h < look::cssMaxLineHeight)) return;
    if (m_lineHeight && std::abs(h - *m_lineHeight) <= look::cssLineHeightStep) return;
    m_lineHeight = h;
    m_rail->setLines(m_tokenLines, h);
}

AlertDialog* CustomCssView::editColor(const ColorToken& token) {
    if (m_readOnly) return nullptr;
    // The dashboard's one colour picker, the one every swatch opens: its choice replaces the token's text.
    QPointer<CustomCssView> self(this);
    auto* swatch = new CustomColorPicker(
        std::nullopt, token.color,
        [self, token](const QColor& chosen) {
            if (self) self->applyColor(token, chosen);
        },
        S::current().CUSTOMCSS_pickColor());
    swatch->setParent(this);
    swatch->hide();
    AlertDialog* dialog = swatch->openDialog();
    if (!dialog) {
        delete swatch;
        return nullptr;
    }
    connect(dialog, &AlertDialog::closed, swatch, &QObject::deleteLater);
    return dialog;
}

void CustomCssView::applyColor(const ColorToken& token, const QColor& color) {
    const QString text = m_editor->toPlainText();
    if (token.start < 0 || token.end > text.size() || token.start >= token.end) return;
    const QString css = colorToCss(color);
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(int(token.start));
    cursor.setPosition(int(token.end), QTextCursor::KeepAnchor);
    cursor.insertText(css); // one step the merchant can undo
    cursor.setPosition(int(token.start + css.size()));
    m_editor->setTextCursor(cursor);
}

void CustomCssView::askToUpdate() {
    QPointer<CustomCssView> self(this);
    themingAlertDialogYesNo(this, S::current().CUSTOMCSS_updateConfirm(), [self] {
        if (self) QCoro::connect(self->updateCustomCss(), self.data(), [] {});
    });
}

void CustomCssView::showTheme() {
    m_frame->setLoading(false);
    if (!(m_keepTyped && !m_editor->toPlainText().isEmpty())) {
        const auto& theme = m_look.theme();
        m_editor->setPlainText(theme ? theme->customCss.value_or(QString()) : QString());
        m_page->setLoaded(m_editor->toPlainText());
    }
}

QCoro::Task<> CustomCssView::updateCustomCss() {
    QPointer<CustomCssView> self(this);
    const bool saved = (co_await m_page->saveInPlace(
                            [](const QString& css) {
                                return api::APICaller::instance().storefront().updateMerchantCustomCss(css);
                            },
                            S::current().Theming_updatedSuccessfully()))
                           .has_value();
    if (!self) co_return;
    // A load that failed starts again, keeping what was typed, so that the page can save at all.
    m_keepTyped = !saved;
    m_look.reloadAfterSave(saved);
}

} // namespace velmora::storefront

#include "moc_custom_css_view.cpp"
