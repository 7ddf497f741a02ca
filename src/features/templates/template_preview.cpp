#include "features/templates/template_preview.h"

#include "features/templates/templates_look.h"
#include "net/remote_picture.h"
#include "ui/icon_font.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::templates {

namespace template_preview {

constexpr IconGlyph imageGlyph = regularIcon(0xF03E); // image
constexpr IconGlyph videoGlyph = solidIcon(0xF03D);   // video
constexpr IconGlyph fileGlyph = regularIcon(0xF15B);  // file
constexpr IconGlyph replyGlyph = solidIcon(0xF3E5);   // reply

QString kind(const TemplatePreviewContent& c) {
    return c.headerType.value_or(QStringLiteral("NONE")).toUpper();
}

// A wrapped text of the bubble. The toolkit's own label draws a right-to-left line that wraps at a space
// one space's width too far towards its end, as if the space stood at the line's start: the line's first
// letter stands in from the bubble's edge and its last letters run past the other. This one lays the
// text out as the label measures it (the same lines at the same width and height) and puts each line's
// letters at its side.
class BubbleText final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        const QRect room = contentsRect();
        QString shown = text();
        shown.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(shown, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        const qreal leading = QFontMetricsF(font()).leading();
        qreal height = -leading;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room.width());
            height += leading;
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        // A text laid out in its own direction stands on its own side, an Arabic template on an English
        // page at the right, as a text of a known language does.
        const Qt::LayoutDirection direction = option.textDirection();
        const Qt::Alignment side = QStyle::visualAlignment(direction, alignment());
        qreal top = room.top();
        if (side & Qt::AlignBottom)
            top = room.top() + room.height() - height;
        else if (side & Qt::AlignVCenter)
            top = room.top() + (room.height() - height) / 2;
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const qreal advance = line.horizontalAdvance(); // without the spaces it wrapped at
            qreal x = room.left();
            if (side & Qt::AlignRight)
                x = room.left() + room.width() - advance;
            else if (side & Qt::AlignHCenter)
                x = room.left() + (room.width() - advance) / 2;
            line.draw(&painter, QPointF(x, top));
        }
    }
};

QLabel* text(const QString& value, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new BubbleText(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    // The bubble's width is known, so is each wrapped line's: a page that lays the preview out by its
    // natural size still gives every line its room, none cut at the top or bottom.
    label->setMinimumHeight(label->heightForWidth(look::previewBubbleWidth - 2 * look::previewTextPaddingX));
    return label;
}

// The box of a header that is not drawn itself (the preview paints its grey): its kind's icon and English
// word.
QWidget* placeholder(const QString& kind, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("previewPlaceholder"));
    box->setFixedHeight(look::previewPlaceholderHeight);
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    const IconGlyph glyph = kind == QLatin1String("IMAGE")   ? imageGlyph
                            : kind == QLatin1String("VIDEO") ? videoGlyph
                                                             : fileGlyph;
    column->addWidget(new IconView(glyph, look::previewPlaceholderIcon, look::previewPlaceholderText, box), 0,
                      Qt::AlignCenter);
    const QString word = kind == QLatin1String("IMAGE")   ? QStringLiteral("Image")
                         : kind == QLatin1String("VIDEO") ? QStringLiteral("Video")
                                                          : QStringLiteral("Document");
    auto* label = text(word, look::previewSmallFont(), look::previewPlaceholderText, box);
    label->setObjectName(QStringLiteral("previewPlaceholderText"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    column->addStretch();
    return box;
}

QPixmap covered(const QImage& image, int width, int height) {
    const QImage scaled =
        image.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return QPixmap::fromImage(
        scaled.copy((scaled.width() - width) / 2, (scaled.height() - height) / 2, width, height));
}

} // namespace template_preview

using namespace template_preview;

bool previewHasTextHeader(const TemplatePreviewContent& c) {
    return kind(c) == QLatin1String("TEXT") && c.headerText && !c.headerText->trimmed().isEmpty();
}

bool previewHasMediaHeader(const TemplatePreviewContent& c) {
    const QString k = kind(c);
    return k == QLatin1String("IMAGE") || k == QLatin1String("VIDEO") || k == QLatin1String("DOCUMENT");
}

bool previewLoadsAddress(const std::optional<QString>& address) {
    const QString a = address.value_or(QString()).trimmed();
    return a.startsWith(QLatin1String("http://")) || a.startsWith(QLatin1String("https://"));
}

WhatsappTemplatePreview::WhatsappTemplatePreview(TemplatePreviewContent content, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("templatePreview"));
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetNoConstraint); // the bubble follows the width given, see fitBubble
    outer->setContentsMargins(look::previewPanelPadding, look::previewPanelPadding, look::previewPanelPadding,
                              look::previewPanelPadding);
    auto* bubble = new QWidget(this);
    m_bubble = bubble;
    bubble->setObjectName(QStringLiteral("previewBubble"));
    // A known width, so the wrapped lines know their height; a narrower place narrows it (fitBubble).
    bubble->setFixedWidth(look::previewBubbleWidth);
    // The bubble stands at the left edge in either reading direction, as an incoming message does.
    outer->addWidget(bubble, 0, Qt::AlignLeft | Qt::AlignAbsolute);
    outer->addStretch();
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const QString k = kind(content);
    if (previewHasMediaHeader(content)) {
        const int width = look::previewBubbleWidth;
        const auto showPicture = [this, column, bubble](const QImage& image) {
            m_image = image;
            m_picture = new QLabel(bubble);
            m_picture->setObjectName(QStringLiteral("previewPicture"));
            m_picture->setPixmap(covered(image, bubble->width(), look::previewPictureHeight));
            m_picture->setFixedHeight(look::previewPictureHeight);
            column->insertWidget(0, m_picture);
        };
        const QImage picked =
            content.headerImageBytes ? QImage::fromData(*content.headerImageBytes) : QImage();
        if (k == QLatin1String("IMAGE") && !picked.isNull()) {
            showPicture(picked);
        } else {
            m_placeholder = template_preview::placeholder(k, bubble);
            column->addWidget(m_placeholder);
            if (k == QLatin1String("IMAGE") && !content.headerImageBytes &&
                previewLoadsAddress(content.headerImageUrl)) {
                QPointer<WhatsappTemplatePreview> self(this);
                QCoro::connect(net::remotePicture(content.headerImageUrl->trimmed(), width), this,
                               [self, showPicture](const QImage& image) {
                                   if (!self || image.isNull()) return; // a failed load keeps the placeholder
                                   self->m_placeholder->hide();
                                   showPicture(image);
                               });
            }
        }
    }

    auto* block = new QWidget(bubble);
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(look::previewTextPaddingX, look::previewTextPaddingY, look::previewTextPaddingX,
                              look::previewTextPaddingY);
    lines->setSpacing(0);
    if (previewHasTextHeader(content)) {
        auto* header =
            text(content.headerText->trimmed(), look::previewHeaderFont(), look::previewBodyColor, block);
        header->setObjectName(QStringLiteral("previewHeader"));
        lines->addWidget(header);
        lines->addSpacing(look::previewHeaderGap);
    }
    m_body = text(content.body.isEmpty() ? QStringLiteral("…") : content.body, look::previewBodyFont(),
                  look::previewBodyColor, block);
    m_body->setObjectName(QStringLiteral("previewBody"));
    lines->addWidget(m_body);
    if (content.footer && !content.footer->trimmed().isEmpty()) {
        lines->addSpacing(look::previewFooterGap);
        auto* footer =
            text(content.footer->trimmed(), look::previewSmallFont(), look::previewFooterColor, block);
        footer->setObjectName(QStringLiteral("previewFooter"));
        lines->addWidget(footer);
    }
    lines->addSpacing(look::previewHeaderGap);
    auto* time = text(QStringLiteral("12:00"), look::previewTimeFont(), look::previewTimeColor, block);
    time->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    lines->addWidget(time);
    column->addWidget(block);

    for (const QString& label : content.buttons) {
        auto* row = new QWidget(bubble);
        row->setObjectName(QStringLiteral("previewButton"));
        m_buttonRows.append(row);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, look::previewButtonPadding, 0, look::previewButtonPadding);
        line->addStretch();
        line->addWidget(new IconView(replyGlyph, look::previewButtonIcon, look::previewButtonColor, row));
        line->addSpacing(look::previewButtonGap);
        line->addWidget(text(label, look::previewButtonFont(), look::previewButtonColor, row));
        line->addStretch();
        column->addWidget(row);
    }
    for (QLabel* label : bubble->findChildren<QLabel*>())
        if (label->wordWrap()) m_texts.append(label);
}

QSize WhatsappTemplatePreview::minimumSizeHint() const {
    return {look::previewBubbleSmallest + 2 * look::previewPanelPadding, QWidget::minimumSizeHint().height()};
}

void WhatsappTemplatePreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitBubble(width());
}

void WhatsappTemplatePreview::fitBubble(int width) {
    const int bubbleWidth = std::clamp(width - 2 * look::previewPanelPadding, look::previewBubbleSmallest,
                                       look::previewBubbleWidth);
    if (m_bubble->minimumWidth() == bubbleWidth) return;
    m_bubble->setFixedWidth(bubbleWidth);
    for (QLabel* label : std::as_const(m_texts))
        label->setMinimumHeight(label->heightForWidth(bubbleWidth - 2 * look::previewTextPaddingX));
    if (m_picture && !m_image.isNull())
        m_picture->setPixmap(covered(m_image, bubbleWidth, look::previewPictureHeight));
}

// The chat's ground, the bubble, and inside the bubble's outline the placeholder's grey and the rule over
// each button.
void WhatsappTemplatePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::previewChatColor);
    painter.drawRoundedRect(QRectF(rect()), look::previewPanelRadius, look::previewPanelRadius);
    const QPoint origin = m_bubble->pos();
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(m_bubble->geometry()), look::previewBubbleRadius, look::previewBubbleRadius);
    painter.fillPath(bubble, look::white);
    painter.setClipPath(bubble);
    if (m_placeholder && !m_placeholder->isHidden())
        painter.fillRect(m_placeholder->geometry().translated(origin), look::previewPlaceholderColor);
    for (const QWidget* row : m_buttonRows)
        painter.fillRect(QRect(row->pos() + origin, QSize(row->width(), look::previewRuleWidth)),
                         look::previewRuleColor);
}

} // namespace velmora::templates

#include "moc_template_preview.cpp"
