#include "ui/text_area.h"

#include "ui/field_box.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

QLabel* fieldHelpText(const QString& text, const QFont& font, int lines, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; padding: 0 %2px;")
                             .arg(look::css(look::greyText))
                             .arg(look::fieldLabelStart));
    label->setMaximumHeight(lines * label->fontMetrics().lineSpacing());
    return label;
}

namespace {

// How tall `lines` whole lines are as the editor lays them out: a line as tall as the tallest face it may
// take (a Latin or an Arabic one), and one pixel more than the lines' sum, which the editor wants before it
// counts the last line as shown.
int linesHeight(const QFont& font, int lines) {
    QTextLayout probe(QStringLiteral("Xg \u0639\u0631\u0628\u064A"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
    probe.endLayout();
    return lines * static_cast<int>(std::ceil(line.height())) + 1;
}

} // namespace

TextArea::TextArea(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_caption(new FitTextLabel(m_options.label, this))
    , m_input(new QPlainTextEdit(m_options.text)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, look::fieldPaddingBottom);
    column->setSpacing(0);
    const QFont captionFont = uiFont(look::fieldLabelSize);
    m_caption->setFont(captionFont);
    m_caption->setMinimumFontSize(look::textMinimumSize);
    m_caption->setColor(look::fieldLabel);
    m_caption->setTextShadow(look::fieldLabelGlow, {0, 0}, look::fieldLabelGlowBlur);
    m_caption->setVisible(!m_options.label.isEmpty());
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(look::fieldLabelStart, look::fieldLabelTop, look::fieldLabelStart, 0);
    captionRow->addWidget(m_caption);
    column->addLayout(captionRow);

    auto* box =
        new FieldBox({.radius = look::fieldRadius, .fill = look::white, .shadow = look::fieldShadow}, this);
    box->setInput(m_input);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(look::fieldShadowRoomSide + look::fieldInnerStart,
                               look::fieldShadowRoomTop + look::fieldTextPaddingTop,
                               look::fieldShadowRoomSide + look::fieldInnerStart,
                               look::fieldShadowRoomBottom + look::fieldTextPaddingBottom);
    inside->addWidget(m_input);
    // The box stands where CustomTextField's stands, in from the sides.
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(look::fieldMarginStart - look::fieldShadowRoomSide, 0,
                               look::fieldMarginEnd - look::fieldShadowRoomSide, 0);
    boxRow->addWidget(box);
    column->addLayout(boxRow);

    m_input->setParent(box);
    m_input->setFrameShape(QFrame::NoFrame);
    m_input->setFont(look::fieldTextFont());
    m_input->setTabChangesFocus(true);
    m_input->setEnabled(m_options.enabled);
    m_input->setPlaceholderText(m_options.hint);
    m_input->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
    m_input->document()->setDocumentMargin(0);
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::PlaceholderText, look::fieldHint);
    palette.setColor(QPalette::Text, look::black);
    palette.setColor(QPalette::Disabled, QPalette::Text, look::fieldDisabledText);
    m_input->setPalette(palette);
    m_input->setFixedHeight(linesHeight(m_input->font(), std::max(1, m_options.lines)) +
                            2 * m_input->frameWidth());
    // The text wraps at the box's width, so it never needs a sideways bar; one would only cover its last
    // line while the bar down the side comes and goes.
    m_input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_options.forceLtr) {
        m_input->setLayoutDirection(Qt::LeftToRight);
        QTextOption option = m_input->document()->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        m_input->document()->setDefaultTextOption(option);
        m_input->viewport()->setLayoutDirection(Qt::LeftToRight);
    }

    if (!m_options.help.isEmpty()) {
        m_help = fieldHelpText(m_options.help, m_options.helpFont.value_or(captionFont), m_options.helpLines,
                               this);
        column->addWidget(m_help);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString TextArea::text() const {
    return m_input->toPlainText();
}

void TextArea::setText(const QString& text) {
    m_input->setPlainText(text);
}

void TextArea::setTexts(const QString& label, const QString& hint, const QString& help) {
    m_options.label = label;
    m_caption->setText(label);
    m_caption->setVisible(!label.isEmpty());
    m_input->setPlaceholderText(hint);
    if (m_help) m_help->setText(help);
}

} // namespace velmora

#include "moc_text_area.cpp"
