#include "features/inbox/conversation_thread_view.h"

#include "core/text_direction.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/media_players.h"
#include "features/inbox/media_rules.h"
#include "features/inbox/sales_stages.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"

#include <QContextMenuEvent>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace velmora::inbox {

namespace thread_view {

constexpr IconGlyph blockIcon = solidIcon(0xF05E);       // ban
constexpr IconGlyph pencilIcon = solidIcon(0xF303);      // pencil
constexpr IconGlyph personIcon = solidIcon(0xF007);      // user
constexpr IconGlyph mediaIcon = regularIcon(0xF03E);     // image
constexpr IconGlyph infoIcon = solidIcon(0xF05A);        // circle-info
constexpr IconGlyph checkIcon = solidIcon(0xF00C);       // check
constexpr IconGlyph doubleCheckIcon = solidIcon(0xF560); // check-double
constexpr IconGlyph failedIcon = solidIcon(0xF06A);      // circle-exclamation
constexpr IconGlyph clockIcon = regularIcon(0xF017);     // clock
constexpr IconGlyph campaignIcon = solidIcon(0xF0A1);    // bullhorn
constexpr IconGlyph playIcon = regularIcon(0xF144);      // circle-play
constexpr IconGlyph selectedIcon = solidIcon(0xF058);    // circle-check
constexpr IconGlyph circleIcon = regularIcon(0xF111);    // circle
constexpr IconGlyph brokenIcon = solidIcon(0xF03E);      // image (shown greyed: unavailable)
constexpr IconGlyph fileIcon = solidIcon(0xF15B);        // file
constexpr IconGlyph downloadIcon = solidIcon(0xF019);    // download

using l10n::InlineText;
constexpr InlineText mediaUnavailable{.en = "Media unavailable", .ar = "الوسائط غير متوفرة"};
constexpr InlineText tapToSave{.en = "Tap to save", .ar = "اضغط للحفظ"};

IconGlyph noticeIcon(const std::optional<QString>& notice) {
    const QString n = notice.value_or(QString());
    if (n == QLatin1String("edited")) return pencilIcon;
    if (n == QLatin1String("deleted")) return blockIcon;
    if (n == QLatin1String("contact")) return personIcon;
    if (n == QLatin1String("history_media")) return mediaIcon;
    return infoIcon;
}

Qt::LayoutDirection directionFor(const QString& text) {
    return directionOfText(text).value_or(QGuiApplication::layoutDirection());
}

// A plain text laid out in lines at most `width` wide; its size is the widest line and the lines' height.
struct Text {
    std::shared_ptr<QTextLayout> layout;
    QSize size;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

Text layText(const QString& text, const QFont& font, int width, int maxLines = 0) {
    Text out;
    out.direction = directionFor(text);
    out.layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(out.direction);
    // Every line starts at its left edge; drawText puts right-to-left lines against the right one.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    out.layout->setTextOption(option);
    out.layout->beginLayout();
    qreal y = 0;
    qreal widest = 0;
    int lines = 0;
    for (QTextLine line = out.layout->createLine(); line.isValid(); line = out.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = qMax(widest, line.naturalTextWidth());
        if (maxLines > 0 && ++lines >= maxLines) break;
    }
    out.layout->endLayout();
    out.size = QSize(qMin(width, int(std::ceil(widest))), int(std::ceil(y)));
    return out;
}

// Draws the text in a box `width` wide from `topLeft`: each line of a right-to-left text against the
// box's right edge, of a left-to-right one against its left edge.
void drawText(QPainter& p, const Text& text, QPoint topLeft, int width, const QColor& color) {
    p.setPen(color);
    for (int i = 0; i < text.layout->lineCount(); ++i) {
        const QTextLine line = text.layout->lineAt(i);
        const qreal x = text.direction == Qt::RightToLeft ? width - line.naturalTextWidth() : 0;
        line.draw(&p, QPointF(topLeft.x() + x, topLeft.y()));
    }
}

QString elide(const QString& text, const QFont& font, int width) {
    return elidedToFit(QFontMetrics(font), text.simplified(), Qt::ElideRight, width);
}

QFont italic(QFont font) {
    font.setItalic(true);
    return font;
}

// Every part of a message row: what is drawn where, worked out once for painting, sizing and clicks.
struct MessageParts {
    bool incoming = true;
    bool selectionMode = false;
    bool selectable = false;
    bool selected = false;
    enum class Kind { Revoked, Notice, Ordinary } kind = Kind::Ordinary;
    int bubbleWidth = 0;
    int contentWidth = 0;
    // The column of the bubble, top to bottom; each part knows its height.
    bool hasAd = false;
    QString adSource, adTitle, adText;
    bool adVideo = false;
    QImage adThumbnail;
    bool hasQuote = false;
    QString quoteSender, quoteText;
    QString templateLine;
    std::optional<IconGlyph> leadIcon; // revoked and notice lines
    Text main;
    Text extra; // a notice's body, an audio message's transcript
    QString time;
    std::optional<IconGlyph> status;
    QColor statusColor;
    QString reactions;
    // The media part above the text; a media-only bubble shows it alone with the time over it.
    BubbleGeometry::Media media = BubbleGeometry::Media::None;
    QSize mediaSize;
    bool mediaOnly = false;
    bool showMain = true;
    QImage picture;
    bool pictureFailed = false;
    QString documentName;
    bool documentSavable = false;
};

int padX(const MessageParts& parts) {
    return parts.mediaOnly ? look::mediaOnlyPadding : look::bubblePaddingX;
}

int padY(const MessageParts& parts) {
    return parts.mediaOnly ? look::mediaOnlyPadding : look::bubblePaddingY;
}

int documentTextWidth() {
    return look::documentTileWidth - look::documentIcon - look::documentDownloadIcon - 2 * look::documentGap;
}

int documentTileHeight(const MessageParts& parts) {
    const Text name = layText(parts.documentName, look::documentNameFont(), documentTextWidth(), 2);
    int h = name.size.height();
    if (parts.documentSavable) h += QFontMetrics(look::documentHintFont()).height();
    return qMax(look::documentIcon, h);
}

int adCardHeight() {
    return look::adThumb + 2 * look::adCardPadding;
}

int quoteHeight() {
    const QFontMetrics sender(look::quoteSenderFont());
    const QFontMetrics text(look::quoteTextFont());
    return sender.height() + text.height() + 2 * look::quotePadding;
}

int timeRowHeight() {
    return qMax(QFontMetrics(look::bubbleTimeFont()).height(), look::statusIconSize);
}

int reactionChipHeight() {
    return QFontMetrics(look::reactionChipFont()).height() + 2 * look::reactionChipPaddingY;
}

MessageParts messageParts(const ThreadModel& model, const ThreadRow& row, int width) {
    const InboxMessageEntity& m = model.message(row);
    const ThreadContext& context = model.context();
    MessageParts parts;
    parts.incoming = !isOutgoing(m);
    parts.selectionMode = !context.selected.isEmpty();
    parts.selectable = m.id && *m.id >= 1;
    parts.selected = parts.selectable && context.selected.contains(*m.id);
    const int markWidth = parts.selectionMode ? look::selectionMark + look::selectionMarkGap : 0;
    const int available = width - 2 * look::threadPadding - markWidth;
    const int maxBubble = qMax(look::bubbleMinWidth, int(width * look::bubbleMaxShare));
    const int maxContent = qMax(look::bubbleMinWidth, qMin(available, maxBubble)) - 2 * look::bubblePaddingX;
    parts.contentWidth = maxContent;

    parts.time = clockText(m.messageTimestamp ? m.messageTimestamp : m.createdAt);
    if (!parts.incoming) {
        switch (m.status.value_or(0)) {
        case 1:
            parts.status = checkIcon;
            parts.statusColor = look::statusGrey;
            break;
        case 2:
            parts.status = doubleCheckIcon;
            parts.statusColor = look::statusGrey;
            break;
        case 3:
            parts.status = doubleCheckIcon;
            parts.statusColor = look::statusRead;
            break;
        case 4:
            parts.status = failedIcon;
            parts.statusColor = look::statusFailed;
            break;
        default:
            parts.status = clockIcon;
            parts.statusColor = look::statusGrey;
        }
    }
    parts.reactions = reactionsText(m);

    int widest = 0;
    if (m.isDeleted == true) {
        parts.kind = MessageParts::Kind::Revoked;
        parts.leadIcon = blockIcon;
        parts.main = layText(deletedMessageText(), italic(look::bubbleTextFont()),
                             maxContent - look::noticeIconSize - look::noticeIconGap);
        widest = parts.main.size.width() + look::noticeIconSize + look::noticeIconGap;
        parts.reactions.clear();
    } else if (m.messageType == 9) {
        parts.kind = MessageParts::Kind::Notice;
        parts.leadIcon = noticeIcon(m.notice);
        parts.main = layText(noticeText(m), italic(look::bubbleTextFont()),
                             maxContent - look::noticeIconSize - look::noticeIconGap);
        widest = parts.main.size.width() + look::noticeIconSize + look::noticeIconGap;
        if (m.body && !m.body->trimmed().isEmpty()) {
            parts.extra = layText(*m.body, look::bubbleTextFont(), maxContent);
            widest = qMax(widest, parts.extra.size.width());
        }
        parts.reactions.clear();
    } else {
        if (parts.incoming && m.ad) {
            parts.hasAd = true;
            const InboxMessageAdEntity& ad = *m.ad;
            parts.adSource = adSourceLabel(ad.sourceUrl);
            parts.adTitle =
                ad.name && !ad.name->trimmed().isEmpty() ? *ad.name : ad.headline.value_or(QString());
            parts.adText = ad.body.value_or(QString()).trimmed();
            parts.adVideo = ad.mediaType == QStringLiteral("video");
            parts.adThumbnail = context.adThumbnails.value(ad.thumbnailUrl.value_or(QString()));
            widest = qMax(widest, qMin(maxContent, look::adCardWidth));
        }
        if (m.replyToMessageId) {
            parts.hasQuote = true;
            const InboxMessageEntity* quoted = model.thread().find(*m.replyToMessageId);
            if (quoted) {
                parts.quoteSender = quoteSender(*quoted, *context.conversation);
                parts.quoteText = quoteLabel(*quoted);
            } else {
                parts.quoteText = S::current().WHATSAPP_INBOX_originalMessage();
            }
            const int quoteWidth =
                qMax(QFontMetrics(look::quoteSenderFont()).horizontalAdvance(parts.quoteSender),
                     QFontMetrics(look::quoteTextFont()).horizontalAdvance(parts.quoteText)) +
                2 * look::quotePadding + look::quoteBar;
            widest = qMax(widest, qMin(maxContent, quoteWidth));
        }
        if (m.templateName) {
            parts.templateLine = QStringLiteral("⚡ ") + *m.templateName;
            widest = qMax(widest,
                          qMin(maxContent,
                               QFontMetrics(look::templateLineFont()).horizontalAdvance(parts.templateLine)));
        }
        const qint64 type = m.messageType.value_or(0);
        const qint64 id = m.id.value_or(0);
        const bool captioned = m.body && !m.body->trimmed().isEmpty();
        using Media = BubbleGeometry::Media;
        if ((type == 1 || type == 7) && (id >= 1 || context.localPictures.contains(id))) {
            // Every picture takes the same square, whatever its state: the row's height is known before
            // the picture arrives. The picture itself is looked up when the row is painted.
            parts.media = Media::Picture;
            if (id < 1) parts.picture = context.localPictures.value(id);
            parts.pictureFailed =
                id >= 1 && context.pictures.value(id).state == ThreadContext::Picture::State::Failed;
            parts.mediaSize = QSize(look::pictureMax, look::pictureMax);
        } else if (type == 2 && id >= 1) {
            parts.media = Media::Video;
            parts.mediaSize = videoBubbleSize();
        } else if (type == 4 && id >= 1) {
            parts.media = Media::Audio;
            parts.mediaSize = audioBubbleSize();
        } else if (type == 3) {
            parts.media = Media::Document;
            const QString name = m.fileName ? m.fileName->trimmed() : QString();
            parts.documentName = name.isEmpty() ? S::current().WHATSAPP_INBOX_mediaDocument() : name;
            parts.documentSavable = hasSavableMedia(m);
            parts.mediaSize = QSize(look::documentTileWidth, documentTileHeight(parts));
        }
        if (parts.media != Media::None) {
            parts.mediaSize = parts.mediaSize.boundedTo(QSize(maxContent, parts.mediaSize.height()));
            widest = qMax(widest, parts.mediaSize.width());
            parts.showMain = captioned;
            // A video keeps its time under its controls: laid over them it would cover the seek bar.
            parts.mediaOnly =
                parts.media == Media::Picture && !captioned && !m.templateName && !m.replyToMessageId;
            if (parts.mediaOnly) {
                parts.hasAd = false;
                parts.reactions.clear();
            }
        }
        if (parts.showMain) {
            parts.main = layText(parts.media != Media::None ? m.body->trimmed() : bubbleText(m),
                                 look::bubbleTextFont(), maxContent);
            widest = qMax(widest, parts.main.size.width());
        }
        if (m.messageType == 4 && m.transcript && !m.transcript->trimmed().isEmpty()) {
            parts.extra = layText(*m.transcript, italic(look::bubbleTextFont()), maxContent);
            widest = qMax(widest, parts.extra.size.width());
        }
    }
    int timeWidth = QFontMetrics(look::bubbleTimeFont()).horizontalAdvance(parts.time);
    if (parts.status) timeWidth += look::statusGap + look::statusIconSize;
    if (parts.mediaOnly) {
        parts.bubbleWidth = parts.mediaSize.width() + 2 * padX(parts);
        return parts;
    }
    widest = qMax(widest, timeWidth);
    if (!parts.reactions.isEmpty())
        widest = qMax(widest, QFontMetrics(look::reactionChipFont()).horizontalAdvance(parts.reactions) +
                                  2 * look::reactionChipPaddingX);
    parts.bubbleWidth = qMin(maxContent, widest) + 2 * look::bubblePaddingX;
    return parts;
}

// The column's height inside the bubble's padding.
int contentHeight(const MessageParts& parts) {
    if (parts.mediaOnly) return parts.mediaSize.height();
    int h = 0;
    if (parts.hasAd) h += adCardHeight() + look::adCardGap;
    if (parts.hasQuote) h += quoteHeight() + look::quoteGap;
    if (!parts.templateLine.isEmpty()) h += QFontMetrics(look::templateLineFont()).height();
    if (parts.media != BubbleGeometry::Media::None) {
        h += parts.mediaSize.height();
        if (parts.showMain) h += look::mediaCaptionGap;
    }
    if (parts.showMain) h += parts.main.size.height();
    if (parts.extra.layout) h += look::bubbleCaptionGap + parts.extra.size.height();
    h += look::bubbleTimeGap + timeRowHeight();
    if (!parts.reactions.isEmpty()) h += look::reactionGap + reactionChipHeight();
    return h;
}

QRect bubbleRect(const MessageParts& parts, int width) {
    const int height = contentHeight(parts) + 2 * padY(parts);
    const int markWidth = parts.selectionMode ? look::selectionMark + look::selectionMarkGap : 0;
    // Incoming at the left edge, outgoing at the right, in either reading direction.
    const int x =
        parts.incoming ? look::threadPadding + markWidth : width - look::threadPadding - parts.bubbleWidth;
    return {x, look::bubbleMargin, parts.bubbleWidth, height};
}

// Where the media part stands in the row.
QRect mediaRect(const MessageParts& parts, const QRect& bubble) {
    int y = bubble.top() + padY(parts);
    if (!parts.mediaOnly) {
        if (parts.hasAd) y += adCardHeight() + look::adCardGap;
        if (parts.hasQuote) y += quoteHeight() + look::quoteGap;
        if (!parts.templateLine.isEmpty()) y += QFontMetrics(look::templateLineFont()).height();
    }
    return {bubble.left() + padX(parts), y, parts.mediaSize.width(), parts.mediaSize.height()};
}

void paintMediaError(QPainter& p, const QRect& box) {
    p.setPen(Qt::NoPen);
    p.setBrush(look::mediaErrorBackground);
    p.drawRoundedRect(box, look::pictureRadius, look::pictureRadius);
    const QFontMetrics fm(look::mediaErrorFont());
    const int total = look::mediaErrorIcon + look::mediaErrorGap + fm.height();
    const int top = box.center().y() - total / 2;
    paintIcon(p, QRect(box.left(), top, box.width(), look::mediaErrorIcon), brokenIcon, look::mediaErrorIcon,
              look::mediaErrorIconColor);
    p.setFont(look::mediaErrorFont());
    p.setPen(look::mediaErrorText);
    p.drawText(QRect(box.left(), top + look::mediaErrorIcon + look::mediaErrorGap, box.width(), fm.height()),
               Qt::AlignCenter, mediaUnavailable.text());
}

void paintPicture(QPainter& p, const MessageParts& parts, const QRect& box) {
    if (parts.pictureFailed) {
        paintMediaError(p, box);
        return;
    }
    if (parts.picture.isNull()) {
        // Still looking it up: a small ring in the box.
        p.setPen(Qt::NoPen);
        p.setBrush(look::mediaErrorBackground);
        p.drawRoundedRect(box, look::pictureRadius, look::pictureRadius);
        const int ring = look::mediaErrorIcon;
        const QRect circle(box.center().x() - ring / 2, box.center().y() - ring / 2, ring, ring);
        p.setPen(QPen(look::mediaTeal, 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(circle, 90 * 16, -270 * 16);
        return;
    }
    QPainterPath rounded;
    rounded.addRoundedRect(box, look::pictureRadius, look::pictureRadius);
    p.save();
    p.setClipPath(rounded);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize cover = parts.picture.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRect(box.center() - QPoint(cover.width() / 2, cover.height() / 2), cover), parts.picture);
    p.restore();
}

void paintDocument(QPainter& p, const MessageParts& parts, const QRect& box) {
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const int iconX = rtl ? box.right() - look::documentIcon + 1 : box.left();
    paintIcon(p, QRect(iconX, box.top(), look::documentIcon, look::documentIcon), fileIcon,
              look::documentIcon, look::mediaTeal);
    const int textWidth = documentTextWidth();
    const int textX = rtl ? box.right() + 1 - look::documentIcon - look::documentGap - textWidth
                          : box.left() + look::documentIcon + look::documentGap;
    const Text name = layText(parts.documentName, look::documentNameFont(), textWidth, 2);
    p.setFont(look::documentNameFont());
    drawText(p, name, QPoint(textX, box.top()), textWidth, look::bubbleText);
    if (parts.documentSavable) {
        const QFontMetrics fm(look::documentHintFont());
        p.setFont(look::documentHintFont());
        p.setPen(look::documentHint);
        p.drawText(QRect(textX, box.top() + name.size.height(), textWidth, fm.height()),
                   Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), tapToSave.text());
        const int downloadX = rtl ? box.left() : box.right() - look::documentDownloadIcon + 1;
        paintIcon(p, QRect(downloadX, box.top(), look::documentDownloadIcon, look::documentIcon),
                  downloadIcon, look::documentDownloadIcon, look::mediaTeal);
    }
}

// The time over the bottom end corner of a picture or video, white on a soft shadow.
void paintOverlayTime(QPainter& p, const MessageParts& parts, const QRect& media) {
    p.setLayoutDirection(Qt::LeftToRight);
    const QFontMetrics fm(look::bubbleTimeFont());
    int width = fm.horizontalAdvance(parts.time);
    if (parts.status) width += look::statusGap + look::statusIconSize;
    const int height = qMax(fm.height(), look::statusIconSize);
    const QRect row(media.right() + 1 - look::overlayTimeRight - width,
                    media.bottom() + 1 - look::overlayTimeBottom - height, width, height);
    p.setFont(look::bubbleTimeFont());
    for (const bool shadow : {true, false}) {
        const QRect at = shadow ? row.translated(0, 1) : row;
        const QColor color = shadow ? look::overlayTimeShadow : look::white;
        p.setPen(color);
        p.drawText(QRect(at.left(), at.top(), fm.horizontalAdvance(parts.time), at.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, parts.time);
        if (parts.status)
            paintIcon(p,
                      QRect(at.right() + 1 - look::statusIconSize, at.center().y() - look::statusIconSize / 2,
                            look::statusIconSize, look::statusIconSize),
                      *parts.status, look::statusIconSize, color);
    }
}

int dayRowHeight() {
    return QFontMetrics(look::dayPillFont()).height() + 2 * look::dayPillPaddingY + 2 * look::dayPillMargin;
}

SalesStageChangeLine::Content stageContent(const ThreadModel& model, const ThreadRow& row) {
    return stageLineContent(model.change(row), model.undoOffered(row));
}

void paintStatus(QPainter& p, const MessageParts& parts, const QRect& timeRow) {
    p.setLayoutDirection(Qt::LeftToRight); // "3:07 PM" in either language
    p.setFont(look::bubbleTimeFont());
    p.setPen(look::bubbleTime);
    int right = timeRow.right();
    if (parts.status) {
        const QRect icon(right - look::statusIconSize + 1, timeRow.center().y() - look::statusIconSize / 2,
                         look::statusIconSize, look::statusIconSize);
        paintIcon(p, icon, *parts.status, look::statusIconSize, parts.statusColor);
        right = icon.left() - look::statusGap;
    }
    p.drawText(QRect(timeRow.left(), timeRow.top(), right - timeRow.left(), timeRow.height()),
               Qt::AlignRight | Qt::AlignVCenter, parts.time);
}

void paintAdCard(QPainter& p, const MessageParts& parts, const QRect& card) {
    p.setPen(Qt::NoPen);
    p.setBrush(look::adCardBackground);
    p.drawRoundedRect(card, look::adCardRadius, look::adCardRadius);
    p.fillRect(QRect(card.left(), card.top(), look::adCardBar, card.height()), look::adCardBarColor);
    const QRect thumb(card.left() + look::adCardPadding + look::adCardBar, card.top() + look::adCardPadding,
                      look::adThumb, look::adThumb);
    if (!parts.adThumbnail.isNull()) {
        // Cover: the picture fills the square, cut to it.
        QPainterPath rounded;
        rounded.addRoundedRect(thumb, look::adCardThumbRadius, look::adCardThumbRadius);
        p.save();
        p.setClipPath(rounded);
        const QSize cover = parts.adThumbnail.size().scaled(thumb.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRect(thumb.center() - QPoint(cover.width() / 2, cover.height() / 2), cover),
                    parts.adThumbnail);
        p.restore();
    } else {
        p.setBrush(look::adThumbBackground);
        p.drawRoundedRect(thumb, look::adCardThumbRadius, look::adCardThumbRadius);
        paintIcon(p, thumb, parts.adVideo ? playIcon : campaignIcon, look::adThumbIcon,
                  look::adThumbIconColor);
    }
    const int x = thumb.right() + 1 + look::adCardPadding;
    const int w = card.right() - x - look::adCardPadding;
    int y = thumb.top();
    const QFontMetrics sourceMetrics(look::adSourceFont());
    paintIcon(p, QRect(x, y, look::adSourceIcon, sourceMetrics.height()), campaignIcon, look::adSourceIcon,
              look::adSourceColor);
    p.setFont(look::adSourceFont());
    p.setPen(look::adSourceColor);
    p.drawText(QRect(x + look::adSourceIcon + look::adSourceGap, y, w, sourceMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               elide(parts.adSource, look::adSourceFont(), w - look::adSourceIcon - look::adSourceGap));
    y += sourceMetrics.height();
    if (!parts.adTitle.isEmpty()) {
        const QFontMetrics fm(look::adTitleFont());
        p.setFont(look::adTitleFont());
        p.setPen(look::bubbleText);
        p.drawText(QRect(x, y, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   elide(parts.adTitle, look::adTitleFont(), w));
        y += fm.height();
    }
    if (!parts.adText.isEmpty()) {
        const Text text = layText(parts.adText, look::adTextFont(), w, 2);
        drawText(p, text, QPoint(x, y), w, look::adTextColor);
    }
}

void paintQuote(QPainter& p, const MessageParts& parts, const QRect& box, bool rtl) {
    p.setPen(Qt::NoPen);
    p.setBrush(look::quoteBackground);
    p.drawRoundedRect(box, look::quoteRadius, look::quoteRadius);
    const QRect bar = rtl ? QRect(box.right() - look::quoteBar + 1, box.top(), look::quoteBar, box.height())
                          : QRect(box.left(), box.top(), look::quoteBar, box.height());
    p.fillRect(bar, look::whatsappGreen);
    const QRect inner = box.adjusted(look::quotePadding + (rtl ? 0 : look::quoteBar), look::quotePadding,
                                     -look::quotePadding - (rtl ? look::quoteBar : 0), -look::quotePadding);
    const QFontMetrics sender(look::quoteSenderFont());
    if (!parts.quoteSender.isEmpty()) {
        p.setFont(look::quoteSenderFont());
        p.setPen(look::quoteSenderColor);
        p.drawText(QRect(inner.left(), inner.top(), inner.width(), sender.height()),
                   Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                   elide(parts.quoteSender, look::quoteSenderFont(), inner.width()));
    }
    const QFontMetrics text(look::quoteTextFont());
    p.setFont(look::quoteTextFont());
    p.setPen(look::quoteTextColor);
    const Qt::Alignment side =
        directionFor(parts.quoteText) == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    p.drawText(QRect(inner.left(), inner.top() + sender.height(), inner.width(), text.height()),
               Qt::AlignVCenter | side, elide(parts.quoteText, look::quoteTextFont(), inner.width()));
}

void paintMessage(QPainter& p, const MessageParts& parts, const QRect& rowRect) {
    const QRect bubble = bubbleRect(parts, rowRect.width()).translated(rowRect.topLeft());
    if (parts.selected) {
        QColor tint = look::whatsappGreen;
        tint.setAlphaF(look::selectedRowTint);
        p.fillRect(rowRect, tint);
    }
    if (parts.selectionMode) {
        const QRect mark(rowRect.left() + look::threadPadding,
                         bubble.top() +
                             (qMin(bubble.height(), look::selectionMarkArea) - look::selectionMark) / 2,
                         look::selectionMark, look::selectionMark);
        if (parts.selected)
            paintIcon(p, mark, selectedIcon, look::selectionMark, look::whatsappGreen);
        else
            paintIcon(p, mark, circleIcon, look::selectionMark,
                      parts.selectable ? look::selectionIdle : look::selectionDisabled);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(parts.incoming ? look::bubbleIncoming : look::bubbleOutgoing);
    p.drawRoundedRect(bubble, look::bubbleRadius, look::bubbleRadius);

    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const int left = bubble.left() + padX(parts);
    const int width = bubble.width() - 2 * padX(parts);
    int y = bubble.top() + padY(parts);
    const QRect media = mediaRect(parts, bubble);
    const auto paintMedia = [&] {
        using Media = BubbleGeometry::Media;
        if (parts.media == Media::Picture) paintPicture(p, parts, media);
        if (parts.media == Media::Document) paintDocument(p, parts, media);
        // Players are widgets over the row: the row leaves their place empty.
    };
    if (parts.mediaOnly) {
        paintMedia();
        paintOverlayTime(p, parts, media);
        return;
    }
    if (parts.hasAd) {
        paintAdCard(p, parts, QRect(left, y, width, adCardHeight()));
        y += adCardHeight() + look::adCardGap;
    }
    if (parts.hasQuote) {
        paintQuote(p, parts, QRect(left, y, width, quoteHeight()), rtl);
        y += quoteHeight() + look::quoteGap;
    }
    if (!parts.templateLine.isEmpty()) {
        const QFontMetrics fm(look::templateLineFont());
        p.setFont(look::templateLineFont());
        p.setPen(look::templateLineColor);
        p.drawText(QRect(left, y, width, fm.height()),
                   Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                   elide(parts.templateLine, look::templateLineFont(), width));
        y += fm.height();
    }
    if (parts.media != BubbleGeometry::Media::None) {
        paintMedia();
        y += parts.mediaSize.height() + (parts.showMain ? look::mediaCaptionGap : 0);
    }
    const bool line = parts.leadIcon.has_value();
    if (!parts.showMain) {
        // The media part stands in place of the text.
    } else if (line) {
        const int iconX =
            parts.main.direction == Qt::RightToLeft ? left + width - look::noticeIconSize : left;
        paintIcon(p, QRect(iconX, y, look::noticeIconSize, QFontMetrics(look::bubbleTextFont()).height()),
                  *parts.leadIcon, look::noticeIconSize, look::noticeIconColor);
        const int textX = parts.main.direction == Qt::RightToLeft
                              ? left
                              : left + look::noticeIconSize + look::noticeIconGap;
        drawText(p, parts.main, QPoint(textX, y), width - look::noticeIconSize - look::noticeIconGap,
                 look::noticeTextColor);
    } else {
        drawText(p, parts.main, QPoint(left, y), width, look::bubbleText);
    }
    if (parts.showMain) y += parts.main.size.height();
    if (parts.extra.layout) {
        y += look::bubbleCaptionGap;
        drawText(p, parts.extra, QPoint(left, y), width,
                 parts.kind == MessageParts::Kind::Notice ? look::bubbleText : look::transcriptColor);
        y += parts.extra.size.height();
    }
    y += look::bubbleTimeGap;
    paintStatus(p, parts, QRect(left, y, width, timeRowHeight()));
    y += timeRowHeight();
    if (!parts.reactions.isEmpty()) {
        y += look::reactionGap;
        const QFontMetrics fm(look::reactionChipFont());
        const QRect chip(left, y, fm.horizontalAdvance(parts.reactions) + 2 * look::reactionChipPaddingX,
                         reactionChipHeight());
        QColor border = look::reactionChipBorder;
        p.setPen(QPen(border, 1));
        p.setBrush(look::white);
        p.drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), look::reactionChipRadius,
                          look::reactionChipRadius);
        p.setFont(look::reactionChipFont());
        p.setPen(look::bubbleText);
        p.drawText(chip, Qt::AlignCenter, parts.reactions);
    }
}

void paintDay(QPainter& p, const QString& text, const QRect& rowRect) {
    const QFontMetrics fm(look::dayPillFont());
    const int w = fm.horizontalAdvance(text) + 2 * look::dayPillPaddingX;
    const int h = fm.height() + 2 * look::dayPillPaddingY;
    const QRect pill(rowRect.center().x() - w / 2, rowRect.top() + look::dayPillMargin, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(look::dayPill);
    p.drawRoundedRect(pill, look::dayPillRadius, look::dayPillRadius);
    p.setFont(look::dayPillFont());
    p.setPen(look::dayPillText);
    p.drawText(pill, Qt::AlignCenter, text);
}

} // namespace thread_view

// ---- the model ----

ThreadModel::ThreadModel(const ConversationThread& thread, const ThreadContext& context, QObject* parent)
    : QAbstractListModel(parent)
    , m_thread(thread)
    , m_context(context) {}

int ThreadModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ThreadModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const ThreadRow& r = m_rows[index.row()];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (r.kind) {
        case ThreadRow::Kind::Day:
            return r.dayText;
        case ThreadRow::Kind::Stage:
            return SalesStageChangeLine::text(thread_view::stageContent(*this, r));
        case ThreadRow::Kind::Message:
            return bubbleText(message(r));
        }
    }
    return {};
}

size_t ThreadModel::stamp(const ThreadRow& row, size_t shared) const {
    switch (row.kind) {
    case ThreadRow::Kind::Day:
        return qHashMulti(shared, row.dayText);
    case ThreadRow::Kind::Stage:
        return qHashMulti(shared, row.stage, m_context.history[row.stage].id.value_or(0), undoOffered(row));
    case ThreadRow::Kind::Message:
        break;
    }
    const InboxMessageEntity& m = message(row);
    const auto text = [](const std::optional<QString>& t) { return t ? qHash(*t) : size_t(1); };
    const qint64 id = m.id.value_or(0);
    return qHashMulti(shared, id, m.direction.value_or(-1), m.messageType.value_or(-1), text(m.body),
                      text(m.templateName), m.status.value_or(-1), m.replyToMessageId.value_or(0),
                      m.isDeleted.value_or(false), text(m.transcript), text(m.reaction),
                      text(m.agentReaction), text(m.fileName), text(m.notice), m.ad.has_value(),
                      m_context.selected.contains(id), m_context.localPictures.contains(id));
}

void ThreadModel::refresh() {
    QList<ThreadRow> rows = threadRows(m_thread.messages(), m_context.history, QDateTime::currentDateTime());
    QList<qint64> keys;
    keys.reserve(rows.size());
    for (const ThreadRow& r : rows)
        keys.append(r.kind == ThreadRow::Kind::Message ? m_thread.messages()[r.message].id.value_or(0) : 0);
    // What every row is drawn with: the language, the selection mode, the contact's name (in quotes).
    const size_t shared = qHashMulti(
        0, l10n::currentLocaleName(), m_context.selected.isEmpty(),
        m_context.conversation ? m_context.conversation->contactName.value_or(QString()) : QString());
    const qsizetype old = m_rows.size();
    const bool samePrefix = rows.size() >= old && std::equal(m_rows.begin(), m_rows.end(), rows.begin()) &&
                            std::equal(m_rowKeys.begin(), m_rowKeys.end(), keys.begin());
    if (!samePrefix) {
        beginResetModel();
        m_rows = std::move(rows);
        m_rowKeys = std::move(keys);
        m_rowStamps.clear();
        for (const ThreadRow& r : m_rows)
            m_rowStamps.append(stamp(r, shared));
        endResetModel();
        return;
    }
    if (rows.size() > old) {
        beginInsertRows({}, int(old), int(rows.size() - 1));
        m_rows = std::move(rows);
        m_rowKeys = std::move(keys);
        for (qsizetype r = old; r < m_rows.size(); ++r)
            m_rowStamps.append(stamp(m_rows[r], shared));
        endInsertRows();
    }
    // Only the rows whose message (or what all rows are drawn with) changed are drawn, and measured, again.
    for (qsizetype r = 0; r < old;) {
        const qsizetype first = r;
        for (; r < old; ++r) {
            const size_t now = stamp(m_rows[r], shared);
            if (now == m_rowStamps[r]) break;
            m_rowStamps[r] = now;
        }
        if (r > first)
            emit dataChanged(index(int(first)), index(int(r - 1)));
        else
            ++r;
    }
}

int ThreadModel::rowOfMessage(qint64 id) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == ThreadRow::Kind::Message && m_thread.messages()[m_rows[i].message].id == id)
            return i;
    return -1;
}

bool ThreadModel::undoOffered(const ThreadRow& row) const {
    if (row.kind != ThreadRow::Kind::Stage) return false;
    return stageMoveUndoable(m_context.history[row.stage], row.stage == m_context.history.size() - 1,
                             m_context.currentStageId, QDateTime::currentDateTimeUtc());
}

// ---- the delegate ----

ThreadDelegate::ThreadDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

BubbleGeometry ThreadDelegate::geometry(const ThreadModel& model, int rowIndex, int width) {
    using namespace thread_view;
    BubbleGeometry g;
    const ThreadRow& row = model.row(rowIndex);
    switch (row.kind) {
    case ThreadRow::Kind::Day:
        g.height = dayRowHeight();
        break;
    case ThreadRow::Kind::Stage: {
        const SalesStageChangeLine::Content content = stageContent(model, row);
        g.height = SalesStageChangeLine::heightFor(content, width);
        if (content.undo) {
            QPicture scratch;
            QPainter p(&scratch);
            SalesStageChangeLine::paint(p, QRect(0, 0, width, g.height), content, &g.undo);
        }
        break;
    }
    case ThreadRow::Kind::Message: {
        const MessageParts parts = messageParts(model, row, width);
        g.bubble = bubbleRect(parts, width);
        g.height = g.bubble.height() + 2 * look::bubbleMargin;
        if (parts.hasAd)
            g.adCard = QRect(g.bubble.left() + look::bubblePaddingX, g.bubble.top() + look::bubblePaddingY,
                             g.bubble.width() - 2 * look::bubblePaddingX, adCardHeight());
        g.mediaKind = parts.media;
        if (parts.media != BubbleGeometry::Media::None) g.media = mediaRect(parts, g.bubble);
        if (parts.selectionMode)
            g.mark = QRect(look::threadPadding, g.bubble.top(), look::selectionMark, look::selectionMark);
        break;
    }
    }
    return g;
}

QSize ThreadDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ThreadModel*>(index.model());
    if (!model) return {};
    const auto* view = qobject_cast<const ThreadView*>(option.widget);
    const int width = view                      ? view->rowWidth()
                      : option.rect.width() > 0 ? option.rect.width()
                                                : look::threadFallbackWidth;
    return {width, geometry(*model, index.row(), width).height};
}

void ThreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    using namespace thread_view;
    const auto* model = qobject_cast<const ThreadModel*>(index.model());
    if (!model) return;
    const auto* view = qobject_cast<const ThreadView*>(option.widget);
    const QRect rect = view ? view->rowRect(option.rect) : option.rect;
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const ThreadRow& row = model->row(index.row());
    switch (row.kind) {
    case ThreadRow::Kind::Day:
        paintDay(p, row.dayText, rect);
        break;
    case ThreadRow::Kind::Stage:
        SalesStageChangeLine::paint(p, rect, stageContent(*model, row));
        break;
    case ThreadRow::Kind::Message: {
        MessageParts parts = messageParts(*model, row, rect.width());
        // A server picture is looked up when its row is painted: the first time it is fetched, later it
        // comes from the kept pictures (or is decoded again from its file when they let it go).
        const InboxMessageEntity& m = model->message(row);
        const ThreadContext& context = model->context();
        if (parts.media == BubbleGeometry::Media::Picture && m.id && *m.id >= 1 && !parts.pictureFailed &&
            context.pictureWanted)
            parts.picture = context.pictureWanted(*m.id);
        paintMessage(p, parts, rect);
        break;
    }
    }
    p.restore();
}

// ---- the view ----

ThreadView::ThreadView(ThreadModel& model, QWidget* parent)
    : QListView(parent)
    , m_model(model) {
    setObjectName(QStringLiteral("conversationThread"));
    // Told before the list view itself, so that the layout it asks for finds the rows changed.
    const auto rowsChanged = [this] { m_rowsChanged = true; };
    connect(&model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(&model, &QAbstractItemModel::rowsMoved, this, rowsChanged);
    connect(&model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(&model, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    // A changed row (a reaction, an edit) is laid out again only when its height changed. The rows'
    // places are those of the last layout; a row's size is asked of the delegate afresh.
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& top, const QModelIndex& bottom) {
                const int width = rowWidth();
                if (m_rowsChanged || width != m_laidOutWidth) return;
                const int rows = m_model.rowCount();
                for (int r = top.row(); r <= bottom.row() && r < rows; ++r) {
                    const int end =
                        r + 1 < rows ? rectForIndex(m_model.index(r + 1)).top() : contentsSize().height();
                    if (end - rectForIndex(m_model.index(r)).top() !=
                        ThreadDelegate::geometry(m_model, r, width).height) {
                        m_rowsChanged = true;
                        return;
                    }
                }
            });
    setModel(&model);
    setItemDelegate(new ThreadDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(false);
    setWordWrap(true);
    setMouseTracking(true);
    // The wallpaper behind the thread shows through.
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    setViewportMargins(0, look::threadPadding, 0, look::threadPadding);

    // A rebuilt row list keeps the place the person scrolled to.
    auto kept = std::make_shared<int>(0);
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this, kept] { *kept = verticalScrollBar()->value(); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this, kept] {
        QPointer<ThreadView> self(this);
        QTimer::singleShot(0, this, [self, kept] {
            if (!self) return;
            QScrollBar* bar = self->verticalScrollBar();
            bar->setValue(self->m_followEnd ? bar->maximum() : *kept);
        });
    });
    // Brought to its end, the thread stays there as rows come or grow, until the person scrolls.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_followEnd = false; });
}

void ThreadView::scrollToEnd(bool animated) {
    QPointer<ThreadView> self(this);
    m_followEnd = true;
    QTimer::singleShot(0, this, [self, animated] {
        if (!self) return;
        self->m_followEnd = true;
        // Rows still waiting to be laid out are laid out now; rows laid out already are not again.
        self->executeDelayedItemsLayout();
        QScrollBar* bar = self->verticalScrollBar();
        if (!animated || Animations::instant()) {
            bar->setValue(bar->maximum());
            return;
        }
        if (!self->m_scroll) {
            self->m_scroll = new QVariantAnimation(self);
            connect(self->m_scroll, &QVariantAnimation::valueChanged, self,
                    [bar](const QVariant& v) { bar->setValue(v.toInt()); });
        }
        self->m_scroll->stop();
        self->m_scroll->setDuration(look::threadScrollMs);
        self->m_scroll->setEasingCurve(QEasingCurve::OutCubic);
        self->m_scroll->setStartValue(bar->value());
        self->m_scroll->setEndValue(bar->maximum());
        self->m_scroll->start();
    });
}

void ThreadView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    const QRect rowRect = this->rowRect(index);
    const QPoint at = event->position().toPoint() - rowRect.topLeft();
    const ThreadRow& row = m_model.row(index.row());
    const BubbleGeometry g = ThreadDelegate::geometry(m_model, index.row(), rowRect.width());
    if (row.kind == ThreadRow::Kind::Stage) {
        if (g.undo.contains(at)) emit undoClicked(row.stage);
        return;
    }
    if (row.kind != ThreadRow::Kind::Message) return;
    if (!m_model.context().selected.isEmpty()) {
        const InboxMessageEntity& m = m_model.message(row);
        if (m.id && *m.id >= 1) emit selectionToggled(row.message);
        return;
    }
    if (g.adCard.contains(at)) emit adClicked(row.message);
    if ((g.mediaKind == BubbleGeometry::Media::Picture || g.mediaKind == BubbleGeometry::Media::Document) &&
        g.media.contains(at))
        emit mediaClicked(row.message);
}

void ThreadView::doItemsLayout() {
    // The list view asks again for reasons of its own (being shown, the scroll bar coming or going);
    // rows are laid out again only when there are other rows or another width.
    const int width = rowWidth();
    if (!m_rowsChanged && width == m_laidOutWidth) return;
    QListView::doItemsLayout();
    m_rowsChanged = false;
    m_laidOutWidth = width;
    if (m_model.rowCount() > 0) ++m_layoutPasses;
}

int ThreadView::rowWidth() const {
    return contentsRect().width() - verticalScrollBar()->sizeHint().width();
}

QRect ThreadView::rowRect(const QRect& itemRect) const {
    const int spare = itemRect.width() - rowWidth();
    if (spare <= 0) return itemRect;
    // The bar's place is at the view's end edge.
    return layoutDirection() == Qt::RightToLeft ? itemRect.adjusted(spare, 0, 0, 0)
                                                : itemRect.adjusted(0, 0, -spare, 0);
}

void ThreadView::updateGeometries() {
    QListView::updateGeometries();
    if (m_followEnd && (!m_scroll || m_scroll->state() != QAbstractAnimation::Running))
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    emit rowsPlaced();
}

void ThreadView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    emit rowsPlaced();
}

void ThreadView::contextMenuEvent(QContextMenuEvent* event) {
    QModelIndex index = indexAt(event->pos());
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The menu key opens the menu of the last message in sight.
        index = indexAt(viewport()->rect().bottomLeft() - QPoint(0, look::threadPadding));
        for (int r = index.isValid() ? index.row() : int(m_model.rows().size()) - 1; r >= 0; --r)
            if (m_model.row(r).kind == ThreadRow::Kind::Message) {
                index = m_model.index(r);
                break;
            }
        if (index.isValid()) {
            const QRect rowRect = this->rowRect(index);
            const BubbleGeometry g = ThreadDelegate::geometry(m_model, index.row(), rowRect.width());
            global = viewport()->mapToGlobal(g.bubble.translated(rowRect.topLeft()).center());
        }
    }
    if (!index.isValid()) return;
    const ThreadRow& row = m_model.row(index.row());
    if (row.kind != ThreadRow::Kind::Message) return;
    if (!opensMessageMenu(m_model.message(row))) return;
    if (event->reason() != QContextMenuEvent::Keyboard) {
        const QRect rowRect = this->rowRect(index);
        const BubbleGeometry g = ThreadDelegate::geometry(m_model, index.row(), rowRect.width());
        if (!g.bubble.contains(event->pos() - rowRect.topLeft())) return;
    }
    event->accept();
    emit menuRequested(row.message, global);
}

void ThreadView::resizeEvent(QResizeEvent* event) {
    // A thread read at its end stays there when the area shrinks (the reply preview or the emoji panel
    // opening below it).
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    // Not the list view's own: it lays every row out again 100 ms after any change of size. Row heights
    // follow the width alone (bubbles take at most three quarters of it).
    QAbstractItemView::resizeEvent(event);
    if (rowWidth() != m_laidOutWidth) scheduleDelayedItemsLayout();
    if (atEnd && event->size().height() < event->oldSize().height()) scrollToEnd(false);
}

} // namespace velmora::inbox

#include "moc_conversation_thread_view.cpp"
