#include "features/inbox/inbox_rows.h"

#include "core/color.h"
#include "core/text_direction.h"
#include "features/inbox/conversation_rules.h"
#include "features/inbox/conversation_tags_bar.h"
#include "features/inbox/inbox_look.h"
#include "features/inbox/sales_stages.h"
#include "l10n/inline_text.h"
#include "ui/app_theme.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"
#include "ui/letter_avatar.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace velmora::inbox {

namespace inbox_rows {

using l10n::InlineText;

constexpr InlineText rowContactsHeading{.en = "Contacts without a chat", .ar = "جهات اتصال بدون محادثة"};
constexpr InlineText rowContactLine{.en = "No chat yet · tap to send a template",
                                    .ar = "لا توجد محادثة · اضغط لإرسال قالب"};
constexpr InlineText rowFromAnAd{.en = "From an ad", .ar = "من إعلان"};

constexpr IconGlyph rowWhatsappGlyph = brandsIcon(0xF232);
constexpr IconGlyph rowMessengerGlyph = brandsIcon(0xF39F);
constexpr IconGlyph rowInstagramGlyph = brandsIcon(0xF16D);
constexpr IconGlyph rowGlobeGlyph = solidIcon(0xF0AC);
constexpr IconGlyph rowCampaignGlyph = solidIcon(0xF0A1); // bullhorn
constexpr IconGlyph rowAiGlyph = solidIcon(0xF0D0);       // wand-magic
constexpr IconGlyph rowContactsGlyph = solidIcon(0xF0C0); // users
constexpr IconGlyph rowSendGlyph = solidIcon(0xF1D8);     // paper-plane

IconGlyph rowChannelGlyph(const InboxConversationEntity& c) {
    switch (channelOf(c)) {
    case Channel::Messenger:
        return rowMessengerGlyph;
    case Channel::Instagram:
        return rowInstagramGlyph;
    case Channel::ChatBox:
        return rowGlobeGlyph;
    case Channel::WhatsApp:
        break;
    }
    return rowWhatsappGlyph;
}

QColor rowWithAlpha(QColor color, qreal alpha) {
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

// One chip under the preview: the stage, the ad, the business number or a tag.
struct RowChip {
    QString text;
    QColor textColor;
    QColor fill;
    QColor border; // transparent: none
    std::optional<IconGlyph> icon;
    bool dot = false; // a dot in the text colour before the text (the stage)
};

QList<RowChip> rowChipsOf(const InboxConversationEntity& c, qsizetype numberCount) {
    QList<RowChip> chips;
    if (c.salesStage && c.salesStage->stageId) {
        const QColor color = salesStageColor(c.salesStage->color);
        const QColor text = QColor::fromRgba(darken(color.rgba(), look::inboxChipTextDarken));
        chips.append({c.salesStage->name.value_or(QString()), text, rowWithAlpha(color, look::inboxChipFill),
                      rowWithAlpha(color, look::inboxChipBorder),
                      c.salesStage->byAi == true ? std::optional(rowAiGlyph) : std::nullopt, true});
    }
    if (c.adId) {
        const QString name = c.adName.value_or(QString()).trimmed();
        chips.append({name.isEmpty() ? rowFromAnAd.text() : name, look::inboxAdText, look::inboxAdFill,
                      Qt::transparent, rowCampaignGlyph});
    }
    if (showsBusinessNumber(c, numberCount))
        chips.append({leftToRightIsolated(c.businessNumber->trimmed()), look::inboxNumberText,
                      look::inboxNumberFill, Qt::transparent, std::nullopt});
    for (const InboxTagEntity& tag : c.tags.value_or(QList<InboxTagEntity>())) {
        const QColor color = tagColor(tag);
        chips.append({tag.name.value_or(QString()),
                      QColor::fromRgba(darken(color.rgba(), look::inboxChipTextDarken)),
                      rowWithAlpha(color, look::inboxChipFill), rowWithAlpha(color, look::inboxChipBorder),
                      tag.assignedByAi == true ? std::optional(rowAiGlyph) : std::nullopt});
    }
    return chips;
}

int rowChipWidth(const RowChip& chip, const QFontMetrics& metrics) {
    // A pixel or two over the text's advance, so that rounding never elides a text that fits.
    int width = 2 * look::inboxChipPadding + metrics.horizontalAdvance(chip.text) + look::inboxChipSlack;
    if (chip.icon) width += look::inboxChipIcon + look::inboxChipGap;
    if (chip.dot) width += look::inboxChipIcon - 2 + look::inboxChipGap;
    return width;
}

// The chips' places from the left edge of `width`, wrapping; the height they take.
int rowPlaceChips(const QList<RowChip>& chips, int width, QList<QRect>* places) {
    const QFontMetrics metrics(look::inboxChipFont());
    int x = 0;
    int y = 0;
    for (const RowChip& chip : chips) {
        const int w = std::min(rowChipWidth(chip, metrics), width);
        if (x > 0 && x + w > width) {
            x = 0;
            y += look::inboxChipHeight + look::inboxChipLineGap;
        }
        if (places) places->append(QRect(x, y, w, look::inboxChipHeight));
        x += w + look::inboxChipGap;
    }
    return chips.isEmpty() ? 0 : y + look::inboxChipHeight;
}

// Mirrors a rectangle laid out from the left into the reading direction of `frame`.
QRect rowInReading(const QRect& r, const QRect& frame, Qt::LayoutDirection direction) {
    if (direction == Qt::LeftToRight) return r;
    return QRect(frame.left() + frame.right() - r.right(), r.top(), r.width(), r.height());
}

int rowLineHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

int rowTextColumnWidth(int rowWidth) {
    return std::max(0, rowWidth - 2 * look::inboxRowPaddingX - look::inboxAvatar - 2 * look::inboxRowGap -
                           look::inboxTrailingWidth);
}

void rowDrawAvatar(QPainter& p, const QRect& circle, const QColor& color, const QString& initial) {
    LetterAvatar::paint(p, QRectF(circle), initial,
                        {.fill = color, .text = look::white, .font = look::inboxAvatarFont()});
}

void rowDrawChip(QPainter& p, const QRect& r, const RowChip& chip, Qt::LayoutDirection direction) {
    p.setPen(chip.border.alpha() == 0 ? QPen(Qt::NoPen) : QPen(chip.border, 1));
    p.setBrush(chip.fill);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), look::inboxChipRadius, look::inboxChipRadius);
    QRect inner = r.adjusted(look::inboxChipPadding, 0, -look::inboxChipPadding, 0);
    const auto take = [&](int w) {
        QRect piece = direction == Qt::LeftToRight
                          ? QRect(inner.left(), inner.top(), w, inner.height())
                          : QRect(inner.right() - w + 1, inner.top(), w, inner.height());
        if (direction == Qt::LeftToRight)
            inner.setLeft(inner.left() + w + look::inboxChipGap);
        else
            inner.setRight(inner.right() - w - look::inboxChipGap);
        return piece;
    };
    if (chip.dot) {
        const QRect box = take(look::inboxChipIcon - 2);
        p.setPen(Qt::NoPen);
        p.setBrush(chip.textColor);
        const int d = look::inboxChipIcon - 4;
        p.drawEllipse(QRect(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
    }
    if (chip.icon) paintIcon(p, take(look::inboxChipIcon), *chip.icon, look::inboxChipIcon, chip.textColor);
    p.setPen(chip.textColor);
    p.setFont(look::inboxChipFont());
    const QFontMetrics metrics(p.font());
    p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeading,
               elidedToFit(metrics, chip.text, Qt::ElideRight, inner.width()));
}

} // namespace inbox_rows

using namespace inbox_rows;

// ---- the model ----

void InboxRowsModel::setContent(Content content) {
    beginResetModel();
    m_content = std::move(content);
    endResetModel();
}

int InboxRowsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    const qsizetype contacts = m_content.contacts.isEmpty() ? 0 : m_content.contacts.size() + 1;
    return int(m_content.conversations.size() + contacts);
}

InboxRowsModel::Kind InboxRowsModel::kindAt(int row) const {
    if (row < m_content.conversations.size()) return Kind::Conversation;
    return row == m_content.conversations.size() ? Kind::ContactsHeading : Kind::Contact;
}

SharedConversation InboxRowsModel::conversationAt(int row) const {
    if (row < 0 || row >= m_content.conversations.size()) return {};
    return m_content.conversations[row];
}

const InboxContactEntity* InboxRowsModel::contactAt(int row) const {
    const qsizetype index = row - m_content.conversations.size() - 1;
    if (index < 0 || index >= m_content.contacts.size()) return nullptr;
    return &m_content.contacts[index];
}

int InboxRowsModel::rowOf(qint64 conversationId) const {
    for (qsizetype i = 0; i < m_content.conversations.size(); ++i)
        if (m_content.conversations[i]->id == conversationId) return int(i);
    return -1;
}

QVariant InboxRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    if (role == KindRole) return int(kindAt(row));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    switch (kindAt(row)) {
    case Kind::Conversation: {
        const InboxConversationEntity& c = *m_content.conversations[row];
        const InboxRowTitle title = conversationRowTitle(c);
        return QStringList({title.lead, title.name, conversationPreview(c)}).join(u'\n').trimmed();
    }
    case Kind::ContactsHeading:
        return rowContactsHeading.text();
    case Kind::Contact: {
        const InboxRowTitle title = contactRowTitle(*contactAt(row));
        return QStringList({title.lead, title.name, rowContactLine.text()}).join(u'\n');
    }
    }
    return {};
}

// ---- the painting ----

InboxRowDelegate::InboxRowDelegate(QListView* view)
    : QStyledItemDelegate(view)
    , m_view(view) {}

QSize InboxRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const auto* model = static_cast<const InboxRowsModel*>(index.model());
    const int width = m_view->viewport()->width();
    switch (model->kindAt(index.row())) {
    case InboxRowsModel::Kind::ContactsHeading:
        return {width, look::inboxContactsHeaderHeight};
    case InboxRowsModel::Kind::Contact: {
        const int text = rowLineHeight(look::inboxLeadFont()) + look::inboxLineGap +
                         rowLineHeight(look::inboxPreviewFont());
        return {width, 2 * look::inboxRowPaddingY + std::max(look::inboxAvatar, text)};
    }
    case InboxRowsModel::Kind::Conversation:
        break;
    }
    const SharedConversation c = model->conversationAt(index.row());
    int text = rowLineHeight(look::inboxLeadBoldFont()) + look::inboxLineGap +
               rowLineHeight(look::inboxPreviewFont());
    const int chips =
        rowPlaceChips(rowChipsOf(*c, model->content().numberCount), rowTextColumnWidth(width), nullptr);
    if (chips > 0) text += look::inboxLineGap + chips;
    return {width, 2 * look::inboxRowPaddingY + std::max(look::inboxAvatar, text) + look::dividerThickness};
}

void InboxRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const auto* model = static_cast<const InboxRowsModel*>(index.model());
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect frame = option.rect;
    const Qt::LayoutDirection direction = option.direction;
    const InboxRowsModel::Kind kind = model->kindAt(index.row());

    if (kind == InboxRowsModel::Kind::ContactsHeading) {
        p.fillRect(frame, look::inboxContactsBand);
        const QRect icon = rowInReading(
            QRect(frame.left() + look::inboxRowPaddingX, frame.top(), look::inboxPillIcon, frame.height()),
            frame, direction);
        paintIcon(p, icon, rowContactsGlyph, look::inboxPillIcon, look::inboxGreyText);
        const QRect text = rowInReading(
            QRect(frame.left() + look::inboxRowPaddingX + look::inboxPillIcon + look::inboxNameGap,
                  frame.top(), frame.width(), frame.height()),
            frame, direction);
        p.setFont(look::inboxSmallFont());
        p.setPen(look::inboxGreyText);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeading, rowContactsHeading.text());
        p.restore();
        return;
    }

    const bool focused = option.state & QStyle::State_HasFocus;
    const SharedConversation conversation = model->conversationAt(index.row());
    const InboxContactEntity* contact = model->contactAt(index.row());
    if (conversation && model->content().selectedId && conversation->id == model->content().selectedId)
        p.fillRect(frame, rowWithAlpha(AppTheme::palette().color1, look::inboxSelectedTint));
    else if (option.state & QStyle::State_MouseOver || focused)
        p.fillRect(frame, rowWithAlpha(AppTheme::palette().color1, look::inboxSelectedTint / 2));

    const InboxRowTitle title =
        conversation ? conversationRowTitle(*conversation) : contactRowTitle(*contact);
    const bool bold = conversation && conversation->unreadCount.value_or(0) > 0;

    // The avatar with its channel badge.
    const QRect avatar =
        rowInReading(QRect(frame.left() + look::inboxRowPaddingX, frame.top() + look::inboxRowPaddingY,
                           look::inboxAvatar, look::inboxAvatar),
                     frame, direction);
    rowDrawAvatar(p, avatar, conversation ? channelColor(*conversation) : look::inboxContactAvatar,
                  title.initial);
    if (conversation) {
        const int b = look::inboxAvatarBadge;
        const QRect badge(direction == Qt::LeftToRight ? avatar.right() - b + 4 : avatar.left() - 4,
                          avatar.bottom() - b + 4, b, b);
        p.setPen(Qt::NoPen);
        p.setBrush(look::white);
        p.drawEllipse(badge);
        paintIcon(p, badge, rowChannelGlyph(*conversation), look::inboxAvatarBadgeIcon,
                  channelColor(*conversation));
    }

    // The trailing column: the time above the unread count, or the send mark of a contact.
    const int textLeft = frame.left() + look::inboxRowPaddingX + look::inboxAvatar + look::inboxRowGap;
    const int columnWidth = rowTextColumnWidth(frame.width());
    const QRect trailing =
        rowInReading(QRect(frame.right() - look::inboxRowPaddingX - look::inboxTrailingWidth + 1,
                           frame.top() + look::inboxRowPaddingY, look::inboxTrailingWidth, look::inboxAvatar),
                     frame, direction);
    const Qt::Alignment trailingEdge = Qt::AlignTrailing | Qt::AlignTop;
    if (conversation) {
        p.setFont(look::inboxTimeFont());
        p.setPen(look::inboxGreyText);
        const QString time = inboxTimeText(conversation->lastMessageAt, QDateTime::currentDateTime());
        QRect timeBox = trailing;
        // "3:07 PM" reads the same in both directions.
        p.setLayoutDirection(Qt::LeftToRight);
        p.drawText(timeBox, int(direction == Qt::LeftToRight ? trailingEdge : Qt::AlignLeft | Qt::AlignTop),
                   time, &timeBox);
        p.setLayoutDirection(direction);
        if (bold) {
            p.setFont(look::inboxBadgeFont());
            const QString count = QString::number(*conversation->unreadCount);
            const int w = std::max(look::inboxUnreadBadge, QFontMetrics(p.font()).horizontalAdvance(count) +
                                                               look::inboxChipPadding * 2);
            const int top =
                std::max(timeBox.bottom() + look::inboxLineGap,
                         trailing.top() + rowLineHeight(look::inboxTimeFont()) + look::inboxLineGap);
            const QRect pill(direction == Qt::LeftToRight ? trailing.right() - w + 1 : trailing.left(), top,
                             w, look::inboxUnreadBadge);
            p.setPen(Qt::NoPen);
            p.setBrush(look::whatsappGreen);
            p.drawRoundedRect(pill, look::inboxUnreadBadge / 2.0, look::inboxUnreadBadge / 2.0);
            p.setPen(look::white);
            p.drawText(pill, Qt::AlignCenter, count);
        }
    } else {
        paintIcon(p, trailing, rowSendGlyph, look::inboxPillIcon + 4, look::whatsappGreen);
    }

    // The first line: the phone (or the label alone), the name in grey, the open-window dot.
    const QFont leadFont = bold ? look::inboxLeadBoldFont() : look::inboxLeadFont();
    const int firstTop = frame.top() + look::inboxRowPaddingY;
    const int firstHeight = rowLineHeight(look::inboxLeadBoldFont());
    int room = columnWidth;
    const bool dot = conversation && conversation->windowOpen == true;
    if (dot) room -= look::inboxWindowDot + look::inboxNameGap;
    const QFontMetrics leadMetrics(leadFont);
    const QString lead = elidedToFit(leadMetrics, title.lead, Qt::ElideRight, room);
    const int leadWidth = std::min(room, leadMetrics.horizontalAdvance(lead));
    p.setFont(leadFont);
    p.setPen(look::inboxLeadText);
    const QRect leadBox = rowInReading(QRect(textLeft, firstTop, leadWidth, firstHeight), frame, direction);
    // A phone or a label that is no name is written left to right.
    p.setLayoutDirection(title.leadIsName ? direction : Qt::LeftToRight);
    p.drawText(leadBox, Qt::AlignVCenter | Qt::AlignLeft, lead);
    p.setLayoutDirection(direction);
    int used = leadWidth;
    if (!title.name.isEmpty() && room - used - look::inboxNameGap > 0) {
        p.setFont(look::inboxNameFont());
        p.setPen(look::inboxGreyText);
        const int w = room - used - look::inboxNameGap;
        const QFontMetrics nameMetrics(p.font());
        const QString name = elidedToFit(nameMetrics, title.name, Qt::ElideRight, w);
        const int nameWidth = std::min(w, nameMetrics.horizontalAdvance(name));
        const QRect nameBox = rowInReading(
            QRect(textLeft + used + look::inboxNameGap, firstTop, nameWidth, firstHeight), frame, direction);
        p.drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeading, name);
        used += look::inboxNameGap + nameWidth;
    }
    if (dot) {
        const int d = look::inboxWindowDot;
        const QRect box = rowInReading(
            QRect(textLeft + columnWidth - d, firstTop + (firstHeight - d) / 2, d, d), frame, direction);
        p.setPen(Qt::NoPen);
        p.setBrush(look::whatsappGreen);
        p.drawEllipse(box);
    }

    // The second line, then the chips.
    const int secondTop = firstTop + firstHeight + look::inboxLineGap;
    const int secondHeight = rowLineHeight(look::inboxPreviewFont());
    p.setFont(look::inboxPreviewFont());
    p.setPen(look::inboxGreyText);
    const QString second = conversation ? conversationPreview(*conversation) : rowContactLine.text();
    // A message reads in its own language's direction (its full stop at its end), on the row's start side.
    const Qt::Alignment start =
        (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    p.setLayoutDirection(directionOfText(second).value_or(direction));
    p.drawText(rowInReading(QRect(textLeft, secondTop, columnWidth, secondHeight), frame, direction),
               Qt::AlignVCenter | start,
               elidedToFit(QFontMetrics(p.font()), second.simplified(), Qt::ElideRight, columnWidth));
    p.setLayoutDirection(direction);
    if (conversation) {
        const QList<RowChip> chips = rowChipsOf(*conversation, model->content().numberCount);
        QList<QRect> places;
        rowPlaceChips(chips, columnWidth, &places);
        const int chipsTop = secondTop + secondHeight + look::inboxLineGap;
        for (qsizetype i = 0; i < chips.size(); ++i)
            rowDrawChip(p, rowInReading(places[i].translated(textLeft, chipsTop), frame, direction), chips[i],
                        direction);
    }

    // The divider under the row.
    p.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), look::dividerThickness),
               look::inboxDivider);
    p.restore();
}

// ---- the view ----

InboxRowsView::InboxRowsView(QWidget* parent)
    : QListView(parent)
    , m_model(new InboxRowsModel(this)) {
    setModel(m_model);
    setItemDelegate(new InboxRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    // One activation whichever way the style reports it: Enter always, a click when the style does not.
    connect(this, &QListView::activated, this,
            [this](const QModelIndex& index) { emit rowActivated(index.row()); });
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
            emit rowActivated(index.row());
    });
}

void InboxRowsView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // The chips wrap with the width: the heights change.
    if (event->oldSize().width() != event->size().width()) scheduleDelayedItemsLayout();
}

} // namespace velmora::inbox

#include "moc_inbox_rows.cpp"
