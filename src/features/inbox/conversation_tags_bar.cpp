#include "features/inbox/conversation_tags_bar.h"

#include "core/color.h"
#include "features/inbox/inbox_look.h"
#include "l10n/inline_text.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/icon_font.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

namespace velmora::inbox {

namespace tags_bar_texts {
constexpr l10n::InlineText tag{.en = "Tag", .ar = "وسم"};
} // namespace tags_bar_texts

namespace tags_bar_parts {
constexpr IconGlyph aiTagGlyph = solidIcon(0xF0D0);  // wand-magic
constexpr IconGlyph addTagGlyph = solidIcon(0xF067); // plus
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

Chip* tagChip(const InboxTagEntity& tag, QWidget* parent) {
    const QColor color = tagColor(tag);
    ChipStyle style = tintedChipStyle(defaultChipStyle(), color, look::tagChipTint,
                                      QColor::fromRgba(darken(color.rgba(), look::stageTextDarken)));
    style.font = look::tagChipFont();
    style.paddingX = look::tagChipPaddingX;
    style.paddingY = look::tagChipPaddingY;
    style.radius = look::tagChipRadius;
    style.gap = look::tagChipGap;
    style.mark = look::tagCross;
    auto* chip = new Chip(tagChipLabel(tag), style, parent);
    chip->setObjectName(QStringLiteral("tagChip"));
    chip->setToolTip(tag.name.value_or(QString()));
    chip->setRemovable(true);
    if (tag.assignedByAi == true) chip->setLeadingIcon(aiTagGlyph);
    return chip;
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
    ButtonLook addLook{.fill = look::white, .border = look::tagAddBorder}; // the label in the style's colour
    addLook.radius = look::tagChipRadius;
    addLook.paddingX = look::tagChipPaddingX;
    addLook.paddingY = look::tagChipPaddingY;
    addLook.disabledText = look::inboxDisabledButton;
    addLook.icon = addTagGlyph;
    addLook.iconSize = look::tagAddIcon;
    addLook.iconColor = look::greyText;
    m_add = lookButton(QString(), addLook, m_strip);
    m_add->setObjectName(QStringLiteral("addTag"));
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
    for (Chip* chip : m_chips)
        chip->setEnabled(editable);
}

void ConversationTagsBar::setTags(const QList<InboxTagEntity>& tags) {
    qDeleteAll(m_chips);
    m_chips.clear();
    for (const InboxTagEntity& tag : tags) {
        Chip* chip = tagChip(tag, m_strip);
        chip->setEnabled(m_editable);
        connect(chip, &Chip::removeRequested, this, [this, tag] { emit removeClicked(tag); });
        connect(chip, &Chip::menuRequested, this,
                [this, tag](const QPoint& at) { emit menuRequested(tag, at); });
        m_row->insertWidget(int(m_chips.size()), chip);
        m_chips.append(chip);
    }
}

} // namespace velmora::inbox

#include "moc_conversation_tags_bar.cpp"
