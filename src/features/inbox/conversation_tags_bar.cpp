#include "features/inbox/conversation_tags_bar.h"

#include "core/color.h"
#include "features/inbox/inbox_look.h"
#include "l10n/inline_text.h"
#include "ui/icon_font.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace velmora::inbox {

namespace tags_bar_texts {
constexpr l10n::InlineText tag{.en = "Tag", .ar = "وسم"};
} // namespace tags_bar_texts

namespace tags_bar_parts {
constexpr IconGlyph aiTagGlyph = solidIcon(0xF0D0);     // wand-magic
constexpr IconGlyph removeTagGlyph = solidIcon(0xF00D); // xmark
constexpr IconGlyph addTagGlyph = solidIcon(0xF067);    // plus
} // namespace tags_bar_parts

using namespace tags_bar_parts;

QColor tagColor(const InboxTagEntity& tag) {
    const std::optional<Argb> parsed = HexColor::fromHexNullable(tag.color.value_or(QString()));
    return parsed ? QColor::fromRgba(*parsed) : look::stageFallback;
}

QString tagChipLabel(const InboxTagEntity& tag) {
    const QString name = tag.name.value_or(QString());
    const qint64 count = tag.assignCount.value_or(1);
    return count >= 2 ? name + QStringLiteral(" ×") + QString::number(count) : name;
}

// ---- one chip ----

TagChip::TagChip(InboxTagEntity tag, QWidget* parent)
    : QAbstractButton(parent)
    , m_tag(std::move(tag)) {
    setObjectName(QStringLiteral("tagChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(m_tag.name.value_or(QString()));
}

QSize TagChip::sizeHint() const {
    const QFontMetrics fm(look::tagChipFont());
    int width = 2 * look::tagChipPaddingX + fm.horizontalAdvance(label()) + look::tagChipGap + look::tagCross;
    if (m_tag.assignedByAi == true) width += look::tagSparkle + look::tagChipGap;
    return {width, qMax(fm.height(), look::tagCross) + 2 * look::tagChipPaddingY};
}

QRect TagChip::removeCross() const {
    const int x = layoutDirection() == Qt::RightToLeft ? look::tagChipPaddingX
                                                       : width() - look::tagChipPaddingX - look::tagCross;
    return {x, (height() - look::tagCross) / 2, look::tagCross, look::tagCross};
}

void TagChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = tagColor(m_tag);
    QColor fill = color;
    fill.setAlphaF(look::tagChipTint);
    const QColor text = QColor::fromRgba(darken(color.rgba(), look::stageTextDarken));
    p.setPen(QPen(color, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::tagChipRadius,
                      look::tagChipRadius);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRect inner = rect().adjusted(look::tagChipPaddingX, 0, -look::tagChipPaddingX, 0);
    const QRect cross = removeCross();
    paintIcon(p, cross, removeTagGlyph, look::tagCross, text);
    if (rtl)
        inner.setLeft(cross.right() + 1 + look::tagChipGap);
    else
        inner.setRight(cross.left() - 1 - look::tagChipGap);
    if (m_tag.assignedByAi == true) {
        const QRect spark =
            rtl ? QRect(inner.right() - look::tagSparkle + 1, (height() - look::tagSparkle) / 2,
                        look::tagSparkle, look::tagSparkle)
                : QRect(inner.left(), (height() - look::tagSparkle) / 2, look::tagSparkle, look::tagSparkle);
        paintIcon(p, spark, aiTagGlyph, look::tagSparkle, text);
        if (rtl)
            inner.setRight(spark.left() - look::tagChipGap);
        else
            inner.setLeft(spark.right() + 1 + look::tagChipGap);
    }
    p.setFont(look::tagChipFont());
    p.setPen(text);
    p.drawText(inner, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), label());
}

void TagChip::mousePressEvent(QMouseEvent* event) {
    // A secondary button opens the menu as it goes down.
    if (event->button() == Qt::RightButton) {
        emit menuRequested(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

bool TagChip::hitButton(const QPoint& pos) const {
    // Only the cross removes the tag; the rest of the chip opens nothing.
    return removeCross().adjusted(-2, -2, 2, 2).contains(pos);
}

void TagChip::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse already asked on its press; the menu key asks here.
    if (event->reason() == QContextMenuEvent::Keyboard) emit menuRequested(mapToGlobal(rect().center()));
    event->accept();
}

// ---- the bar ----

ConversationTagsBar::ConversationTagsBar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tagsBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#tagsBar { background: %1; }").arg(look::css(look::white)));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_strip = new QWidget;
    m_row = new QHBoxLayout(m_strip);
    m_row->setContentsMargins(look::tagsBarPaddingX, look::tagsBarPaddingY, look::tagsBarPaddingX,
                              look::tagsBarPaddingY);
    m_row->setSpacing(look::tagsBarGap);
    m_add = new QPushButton(m_strip);
    m_add->setObjectName(QStringLiteral("addTag"));
    m_add->setIcon(QIcon(iconPixmap(addTagGlyph, look::tagAddIcon, look::greyText)));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: %2px; padding: %3px %4px; "
                       "background: %5; } QPushButton:disabled { color: %6; }")
            .arg(look::css(look::tagAddBorder))
            .arg(look::tagChipRadius)
            .arg(look::tagChipPaddingY)
            .arg(look::tagChipPaddingX)
            .arg(look::css(look::white), look::css(look::inboxDisabledButton)));
    connect(m_add, &QPushButton::clicked, this, &ConversationTagsBar::addClicked);
    m_row->addWidget(m_add);
    m_row->addStretch();
    m_scroll->setWidget(m_strip);
    outer->addWidget(m_scroll);
    setFixedHeight(QFontMetrics(look::tagChipFont()).height() + 2 * look::tagChipPaddingY +
                   2 * look::tagsBarPaddingY + look::tagsBarScrollReserve);
    retranslate();
}

void ConversationTagsBar::retranslate() {
    m_add->setText(tags_bar_texts::tag.text());
}

void ConversationTagsBar::setEditable(bool editable) {
    m_editable = editable;
    m_add->setEnabled(editable);
    for (TagChip* chip : m_chips)
        chip->setEnabled(editable);
}

void ConversationTagsBar::setTags(const QList<InboxTagEntity>& tags) {
    qDeleteAll(m_chips);
    m_chips.clear();
    for (const InboxTagEntity& tag : tags) {
        auto* chip = new TagChip(tag, m_strip);
        chip->setEnabled(m_editable);
        connect(chip, &TagChip::clicked, this, [this, tag] { emit removeClicked(tag); });
        connect(chip, &TagChip::menuRequested, this,
                [this, tag](const QPoint& at) { emit menuRequested(tag, at); });
        m_row->insertWidget(int(m_chips.size()), chip);
        m_chips.append(chip);
    }
}

} // namespace velmora::inbox

#include "moc_conversation_tags_bar.cpp"
