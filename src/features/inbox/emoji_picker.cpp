#include "features/inbox/emoji_picker.h"

#include "features/inbox/inbox_look.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/icon_font.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

namespace emoji_parts {

QStringList splitEmoji(const char* text) {
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

constexpr IconGlyph removeIcon = solidIcon(0xF05E);     // ban
constexpr IconGlyph moreIcon = solidIcon(0xF055);       // circle-plus
constexpr IconGlyph reactionIcon = regularIcon(0xF118); // face-smile

} // namespace emoji_parts

using namespace emoji_parts;

const QList<EmojiCategory>& emojiPalette() {
    // The emoji are wider than the formatter counts them: the table keeps its own lines.
    // clang-format off
    static const QList<EmojiCategory> palette{
        {QStringLiteral("😀"),
         splitEmoji("😀 😃 😄 😁 😆 😅 😂 🤣 😊 😇 🙂 🙃 😉 😌 😍 🥰 "
                    "😘 😗 😙 😚 😋 😛 😝 😜 🤪 🤨 🧐 🤓 😎 🥳 🤩 😏 "
                    "😒 😞 😔 😟 😕 🙁 😣 😖 😫 😩 🥺 😢 😭 😤 😠 😡 "
                    "🤬 🤯 😳 🥵 🥶 😱 😨 😰 😥 😓 🤗 🤔 🤭 🤫 😬 🙄 "
                    "😴 🤤 😪 😷 🤒 🤕 🤢 🤮 🥴 😵 🤠 🥱 😈 👿 🤡 💩")},
        {QStringLiteral("👍"),
         splitEmoji("👍 👎 👌 🤌 🤏 ✌️ 🤞 🤟 🤘 🤙 👈 👉 👆 👇 ☝️ ✋ "
                    "🤚 🖐️ 🖖 👋 🤝 🙏 ✍️ 💪 🦾 👏 🙌 👐 🤲 🤜 🤛 ✊ "
                    "👊 🫶 🫰 🤝 🫡 🫢 🫣 👀")},
        {QStringLiteral("❤️"),
         splitEmoji("❤️ 🧡 💛 💚 💙 💜 🖤 🤍 🤎 💔 ❣️ 💕 💞 💓 💗 💖 "
                    "💘 💝 💟 ♥️ 🔥 ⭐ 🌟 ✨ 💫 💥 💯 🎉 🎊 🎁 🏆 🥇 "
                    "👑 💎 🌈 ☀️ 🌙 ⚡ ❄️ 🌸")},
        {QStringLiteral("🛒"),
         splitEmoji("🛒 🛍️ 💰 💵 💳 🧾 📦 📱 💻 ⌚ 📷 🎧 🔔 📌 📍 ✅ "
                    "❌ ⚠️ ❓ ❗ ⏰ 📅 📞 ✉️ 📧 💬 🗓️ 🔒 🔑 🎯 📢 🚀 "
                    "🏠 🏪 🚗 ✈️ 🍔 ☕ 🍰 🎈")},
    };
    // clang-format on
    return palette;
}

const QStringList& quickReactions() {
    static const QStringList reactions = splitEmoji("👍 ❤️ 😂 😮 😢 🙏");
    return reactions;
}

// ---- the grid ----

EmojiGrid::EmojiGrid(int height, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emojiGrid"));
    setFixedHeight(height);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#emojiGrid { background: %1; border-top: 1px solid %2; }")
                      .arg(look::css(look::emojiPanelBackground), look::css(look::emojiPanelBorder)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    for (int i = 0; i < emojiPalette().size(); ++i) {
        auto* tab = new QToolButton(this);
        tab->setText(emojiPalette()[i].icon);
        tab->setFont(look::emojiTabFont());
        tab->setFixedHeight(look::emojiTabHeight);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tab->setAutoRaise(true);
        connect(tab, &QToolButton::clicked, this, [this, i] { selectTab(i); });
        tabs->addWidget(tab);
        m_tabs.append(tab);
    }
    column->addLayout(tabs);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_scroll, 1);
    selectTab(0);
}

void EmojiGrid::selectTab(int tab) {
    if (tab < 0 || tab >= emojiPalette().size()) return;
    m_tab = tab;
    for (int i = 0; i < m_tabs.size(); ++i) {
        ButtonLook tabLook{.border = i == tab ? look::whatsappGreen : QColor(Qt::transparent),
                           .borderWidth = look::emojiTabUnderline,
                           .borderBelowOnly = true};
        applyButtonLook(m_tabs[i], tabLook);
    }
    fill();
}

void EmojiGrid::fill() {
    m_buttons.clear();
    m_cells = new QWidget;
    m_grid = new QGridLayout(m_cells);
    m_grid->setContentsMargins(look::emojiGridInsetX, look::emojiGridInsetY, look::emojiGridInsetX,
                               look::emojiGridInsetY);
    m_grid->setSpacing(look::emojiCellGap);
    const int available =
        qMax(look::emojiCell, width() - 2 * look::emojiGridInsetX - look::emojiScrollReserve);
    const int columns = qMax(1, (available + look::emojiCellGap) / (look::emojiCell + look::emojiCellGap));
    const QStringList& emojis = emojiPalette()[m_tab].emojis;
    for (int i = 0; i < emojis.size(); ++i) {
        auto* cell = new QToolButton(m_cells);
        cell->setText(emojis[i]);
        cell->setFont(look::emojiCellFont());
        cell->setFixedSize(look::emojiCell, look::emojiCell);
        cell->setAutoRaise(true);
        connect(cell, &QToolButton::clicked, this, [this, emoji = emojis[i]] { emit selected(emoji); });
        m_grid->addWidget(cell, i / columns, i % columns);
        m_buttons.append(cell);
    }
    m_grid->setRowStretch(int(emojis.size() / columns) + 1, 1);
    m_grid->setColumnStretch(columns, 1);
    m_scroll->setWidget(m_cells); // deletes the previous cells
}

int EmojiGrid::columnsFor(int width) const {
    const int available = qMax(look::emojiCell, width - 2 * look::emojiGridInsetX - look::emojiScrollReserve);
    return qMax(1, (available + look::emojiCellGap) / (look::emojiCell + look::emojiCellGap));
}

void EmojiGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // As many cells to a row as the width holds.
    if (columnsFor(width()) != m_columns) fill();
}

// ---- the reaction sheet ----

QCoro::Task<std::optional<QString>> showReactionPicker(QWidget* context, std::optional<QString> current) {
    if (!context) co_return std::nullopt;
    const QPointer<QWidget> watched(context);
    // Each state is a sheet of its own, built whole before it opens: a dialog takes its size from what it
    // holds when it opens. "+" closes the compact row and opens the palette.
    auto picked = std::make_shared<std::optional<QString>>();
    auto wantsPalette = std::make_shared<bool>(false);
    auto shown = std::make_shared<QPointer<AlertDialog>>();
    const auto pick = [picked, shown](const QString& emoji) {
        *picked = emoji;
        if (*shown) (*shown)->closeDialog();
    };
    const AlertDialogOptions fitted;
    const int sides = fitted.padding.left() + fitted.padding.right();

    auto* compact = new QWidget;
    compact->setObjectName(QStringLiteral("reactionRow"));
    auto* row = new QHBoxLayout(compact);
    row->setContentsMargins(0, 0, 0, 0);
    const auto iconButton = [compact, row](const char* name, IconGlyph icon) {
        auto* button = new QToolButton(compact);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon(iconPixmap(icon, look::reactionIcon, look::greyText)));
        button->setIconSize(QSize(look::reactionIcon, look::reactionIcon));
        button->setFixedSize(look::reactionCell, look::reactionCell);
        button->setAutoRaise(true);
        row->addWidget(button);
        return button;
    };
    const bool hasCurrent = current && !current->isEmpty();
    for (const QString& emoji : quickReactions()) {
        auto* button = new QToolButton(compact);
        button->setText(emoji);
        button->setFont(look::reactionFont());
        button->setFixedSize(look::reactionCell, look::reactionCell);
        button->setAutoRaise(true);
        if (hasCurrent && *current == emoji) {
            button->setObjectName(QStringLiteral("currentReaction"));
            applyButtonLook(button,
                            ButtonLook{.fill = look::reactionCurrent, .radius = look::reactionCell / 2});
        }
        QObject::connect(button, &QToolButton::clicked, compact, [pick, emoji] { pick(emoji); });
        row->addWidget(button);
    }
    if (hasCurrent) {
        QToolButton* remove = iconButton("removeReaction", removeIcon);
        QObject::connect(remove, &QToolButton::clicked, compact, [pick] { pick(QString()); });
    }
    QToolButton* more = iconButton("moreReactions", moreIcon);
    QObject::connect(more, &QToolButton::clicked, compact, [shown, wantsPalette] {
        *wantsPalette = true;
        if (*shown) (*shown)->closeDialog();
    });
    AlertDialogOptions compactOptions;
    compactOptions.width = compact->sizeHint().width() + sides;
    *shown = customAlertDialog({compact}, context, reactionIcon, QString(), compactOptions);
    if (!*shown) co_return std::nullopt;
    co_await untilClosed(*shown);
    if (!*wantsPalette || !watched) co_return *picked;

    auto* grid = new EmojiGrid(look::reactionGridHeight);
    grid->setMinimumWidth(look::reactionGridWidth);
    QObject::connect(grid, &EmojiGrid::selected, grid, pick);
    AlertDialogOptions paletteOptions;
    paletteOptions.width = look::reactionGridWidth + sides;
    *shown = customAlertDialog({grid}, watched, reactionIcon, QString(), paletteOptions);
    if (!*shown) co_return std::nullopt;
    co_await untilClosed(*shown);
    co_return *picked;
}

} // namespace velmora::inbox

#include "moc_emoji_picker.cpp"
