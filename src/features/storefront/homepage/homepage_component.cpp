#include "features/storefront/homepage/homepage_component.h"

#include "core/clock.h"
#include "features/storefront/homepage/homepage_look.h"
#include "features/storefront/storefront_look.h"
#include "features/storefront/theming/recommended_image_sizes.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/expansion_tile.h"
#include "ui/fit_text_label.h"
#include "ui/frame_tick.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/row_drag_handle.h"
#include "ui/tooltips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace velmora::storefront::homepage {

namespace homepage_component {

QFont sizedFont(qreal pixels, int weight = QFont::Normal) {
    QFont font = QApplication::font();
    font.setPixelSize(int(pixels));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// A square icon button: white glyph on a fill.
QToolButton* squareIconButton(const QColor& fill, IconGlyph icon, std::function<void()> action,
                              const QString& tooltip, int iconSize, int size, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setFixedSize(size, size);
    button->setIcon(QIcon(iconPixmap(icon, iconSize, Qt::white)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    applyButtonLook(button,
                    {.fill = fill, .radius = look::componentButtonRadius, .disabledFill = look::greyGlow});
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

// An icon turned by whole quarter turns.
class TurnedIcon final : public QWidget {
public:
    TurnedIcon(IconGlyph glyph, int size, QColor color, int quarterTurns)
        : m_glyph(glyph)
        , m_size(size)
        , m_color(std::move(color))
        , m_turns(quarterTurns) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(90.0 * m_turns);
        paintIcon(painter, QRectF(-m_size / 2.0, -m_size / 2.0, m_size, m_size), m_glyph, m_size * 0.85,
                  m_color);
    }

private:
    IconGlyph m_glyph;
    int m_size;
    QColor m_color;
    int m_turns;
};

// The assign button: a filled pill that bounces to draw the eye.
class AssignButton final : public QWidget {
public:
    AssignButton(const QString& text, const QColor& accent, int height, std::function<void()> action)
        : m_action(std::move(action)) {
        setObjectName(QStringLiteral("blockAssignButton"));
        setFixedHeight(height + look::blockAssignBounce);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, look::blockAssignBounce, 0, 0);
        m_button = new QToolButton;
        m_button->setObjectName(QStringLiteral("blockAssign"));
        m_button->setText(text);
        m_button->setFixedHeight(height);
        m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_button->setCursor(Qt::PointingHandCursor);
        m_button->setFont(sizedFont(12, QFont::DemiBold));
        ButtonLook assignLook = outlinedButtonLook(look::white, accent);
        assignLook.fill = accent;
        assignLook.radius = height / 2;
        assignLook.paddingX = look::blockAssignPaddingX;
        assignLook.disabledFill = look::greyGlow;
        assignLook.disabledBorder = look::greyGlow;
        applyButtonLook(m_button, assignLook);
        QObject::connect(m_button, &QToolButton::clicked, this, [this] {
            if (m_action) m_action();
        });
        column->addWidget(m_button);
        new AttentionBounce(this, look::blockAssignBounce, look::blockAssignBounceMs, [column](int up) {
            column->setContentsMargins(0, look::blockAssignBounce - up, 0, up);
        });
    }
    [[nodiscard]] QToolButton* button() const { return m_button; }

private:
    std::function<void()> m_action;
    QToolButton* m_button = nullptr;
};

} // namespace homepage_component

using namespace homepage_component;

std::optional<ThemingModel> chosenPrimaryStyle(const QList<ThemingEntity>& styles, qint64 styleID) {
    for (const ThemingEntity& entity : styles) {
        if (entity.styleID != styleID) continue;
        ThemingModel model;
        model.styleID = styleID;
        model.styleName = entity.styleName;
        model.photoURLString = entity.photoURLString;
        try {
            if (entity.instructionParameters) model.tools = entity.instructionParametersConverted();
        } catch (const std::exception&) {
            model.tools.clear(); // instructions that do not read give no tools
        }
        return model;
    }
    return std::nullopt;
}

HomepageComponent::HomepageComponent(HomepageComponentOptions options, QWidget* parent)
    : Panel({.fill = options.backgroundColor,
             .border = look::blockCardOutline,
             .radius = look::blockCardRadius},
            parent)
    , m_options(std::move(options)) {
    setObjectName(m_options.showcase ? QStringLiteral("paletteItem") : QStringLiteral("blockCard"));
    setProperty("blockType", int(m_options.type));
    // Its content stands inside the border, as wide as it always was.
    setContentsMargins(look::blockCardLine, look::blockCardLine, look::blockCardLine, look::blockCardLine);
    if (m_options.width > 0) setFixedWidth(m_options.width);
    // A card in the structure list keeps its full height; the list scrolls instead of squeezing the cards.
    if (!m_options.showcase) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    const bool wide = m_options.showcase || isLandscape(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(wide ? 0 : 2, 0, wide ? 0 : 2, 0);
    column->setSpacing(0);
    if (m_options.showcase) {
        column->setContentsMargins(8, 8, 8, 8);
        column->addWidget(buildHeader(true));
    } else {
        ExpansionTileOptions tile;
        tile.initiallyExpanded = m_options.isExpanded;
        tile.hideTrailingIcon = true;
        tile.dense = !wide;
        tile.tilePadding = wide ? QMargins(6, 0, 6, 0) : QMargins(5, 0, 5, 0);
        tile.childrenPadding = wide ? QMargins(10, 0, 10, 0) : QMargins(5, 5, 5, 5);
        tile.childrenFillWidth = true;
        tile.onExpansionChanged = [this](bool open) {
            m_options.isExpanded = open;
            if (m_options.onExpanded) m_options.onExpanded(open);
        };
        if ((m_options.sections && !m_options.sections->isEmpty()) || m_options.selectedStyle) {
            m_tree = new GeneralThemeWidget(treeSetup());
            m_tree->setObjectName(QStringLiteral("blockTree"));
            tile.children = {m_tree};
        }
        m_tile = new CustomExpansionTile(buildHeader(wide), tile);
        m_tile->setObjectName(QStringLiteral("blockTile"));
        column->addWidget(m_tile);
    }
    if (m_options.draggable && !PageAccess::currentPageIsReadOnly()) {
        setCursor(m_options.longPressToDrag ? Qt::PointingHandCursor : Qt::OpenHandCursor);
        m_longPress = new QTimer(this);
        m_longPress->setSingleShot(true);
        connect(m_longPress, &QTimer::timeout, this, [this] { m_dragReady = true; });
    }
    // A card without a chosen style picks the first offered one once it is shown.
    if (!m_options.showcase && !m_options.selectedStyle && !m_options.themingStyles.isEmpty() &&
        m_options.themingStyles.first().styleID) {
        QPointer<HomepageComponent> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->m_options.selectedStyleCallback) return;
            const auto first = chosenPrimaryStyle(self->m_options.themingStyles,
                                                  *self->m_options.themingStyles.first().styleID);
            if (first) self->m_options.selectedStyleCallback(*first);
        });
    }
}

QWidget* HomepageComponent::buildIcon(int size) const {
    auto* icon = new TurnedIcon(m_options.icon, size, m_options.accentColor, m_options.iconRotation);
    icon->setObjectName(QStringLiteral("blockIcon"));
    return icon;
}

QWidget* HomepageComponent::buildTitle(bool wide) const {
    auto* title = new FitTextLabel(m_options.title);
    title->setObjectName(QStringLiteral("blockTitle"));
    title->setFont(sizedFont(look::blockTitleSize, QFont::DemiBold));
    title->setMinimumFontSize(wide ? look::blockTitleMinimumSize : 12);
    title->setMaxLines(1);
    // A palette tile keeps the size of its neighbours' titles: a long one breaks onto a second line.
    if (m_options.showcase) {
        title->setMinimumFontSize(look::blockTitleSize);
        title->setMaxLines(2);
    }
    if (!m_options.showcase) title->setMinimumWidth(look::blockTitleMinWidth);
    return title;
}

QWidget* HomepageComponent::buildReorderHandle() {
    const int from = m_options.index.value_or(0);
    auto* handle = new RowDragHandle(
        from,
        [this](int index, QPoint at) {
            if (m_options.onReorderDropped) m_options.onReorderDropped(index, at);
        },
        nullptr);
    handle->setObjectName(QStringLiteral("blockHandle"));
    handle->setFixedWidth(look::blockHandleSize + 6);
    handle->setEnabled(!PageAccess::currentPageIsReadOnly());
    return handle;
}

QWidget* HomepageComponent::buildArrow() {
    auto* arrow = new QToolButton;
    arrow->setObjectName(QStringLiteral("blockArrow"));
    arrow->setAutoRaise(true);
    arrow->setIcon(QIcon(
        iconPixmap(m_options.isExpanded ? icons::chevronUp : icons::chevronDown, 14, look::blockTreeGrey)));
    arrow->setAccessibleName(m_options.title);
    connect(arrow, &QToolButton::clicked, this, [this, arrow] {
        if (!m_tile) return;
        m_tile->toggle();
        arrow->setIcon(QIcon(iconPixmap(m_tile->isExpanded() ? icons::chevronUp : icons::chevronDown, 14,
                                        look::blockTreeGrey)));
    });
    return arrow;
}

QWidget* HomepageComponent::buildAssignArea(bool wide) {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("blockAssignArea"));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (!m_options.canAssign) return area;
    if (!m_options.assignedName) {
        const S& s = S::current();
        auto* assign = new AssignButton(
            s.HOMEPAGESTRUCTURE_ClickHereTo() + u' ' + m_options.title, m_options.accentColor,
            wide ? look::blockAssignHeight : look::blockAssignNarrowHeight, [this] {
                if (m_options.onAssign) m_options.onAssign(this);
            });
        assign->button()->setToolTip(s.THEMING_assign() + u' ' + m_options.title);
        assign->button()->setEnabled(!PageAccess::currentPageIsReadOnly());
        if (wide) {
            assign->setMinimumWidth(look::blockAssignMinWidth);
            assign->setMaximumWidth(look::blockAssignMaxWidth);
            row->addStretch(1);
        }
        row->addWidget(assign, 1);
        if (wide) row->addSpacing(8);
        return area;
    }
    // The chip cuts a long name short; its tooltip reads it whole.
    auto* chip = new DisplayChip(*m_options.assignedName, {.font = sizedFont(13),
                                                           .paddingX = look::blockChipPaddingX,
                                                           .radius = look::blockChipRadius,
                                                           .fill = look::white,
                                                           .border = look::blockChipOutline,
                                                           .text = look::black});
    chip->setObjectName(QStringLiteral("blockAssignedName"));
    chip->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    chip->setToolTip(*m_options.assignedName);
    chip->setFixedHeight(wide ? look::blockChipHeight : look::blockAssignNarrowHeight);
    chip->setMinimumWidth(look::blockChipMinWidth);
    if (wide)
        chip->setMaximumWidth(look::blockChipMaxWidth);
    else
        chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (wide) row->addStretch(1);
    row->addWidget(chip, wide ? 0 : 1);
    if (wide) row->addSpacing(8);
    return area;
}

QWidget* HomepageComponent::buildActionIcons(int size, int iconSize) {
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("blockActions"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    const S& s = S::current();
    if (m_options.canAssign && m_options.assignedName) {
        row->addWidget(squareIconButton(
            m_options.accentColor, solidIcon(0xF304),
            [this] {
                if (m_options.onAssign) m_options.onAssign(this);
            },
            s.edit() + u' ' + m_options.title, iconSize, size, QStringLiteral("blockEdit")));
        row->itemAt(row->count() - 1)->widget()->setEnabled(!readOnly);
    }
    if (m_options.onPaste) {
        auto* paste = squareIconButton(look::blockPasteFill, solidIcon(0xF0EA), m_options.onPaste,
                                       l10n::InlineText{.en = "Paste style", .ar = "لصق الشكل"}.text(),
                                       iconSize, size, QStringLiteral("blockPaste"));
        paste->setEnabled(!readOnly);
        row->addWidget(paste);
    }
    if (m_options.onCopy)
        row->addWidget(squareIconButton(look::blockCopyFill, icons::copy, m_options.onCopy,
                                        l10n::InlineText{.en = "Copy style", .ar = "نسخ الشكل"}.text(),
                                        iconSize, size, QStringLiteral("blockCopy")));
    if (m_options.canDelete) {
        auto* remove = squareIconButton(
            look::blockRemoveFill, icons::xmark,
            [this] {
                if (m_options.onDelete && m_options.index) m_options.onDelete(*m_options.index);
            },
            s.THEMING_removeComponent(), iconSize, size, QStringLiteral("blockRemove"));
        remove->setEnabled(!readOnly);
        row->addWidget(remove);
    }
    return actions;
}

QWidget* HomepageComponent::buildHeader(bool wide) {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("blockHeader"));
    if (m_options.showcase || wide) {
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(6);
        auto* start = new QWidget;
        auto* startRow = new QHBoxLayout(start);
        startRow->setContentsMargins(0, 0, 0, 0);
        startRow->setSpacing(6);
        if (!m_options.showcase) startRow->addWidget(buildArrow());
        if (m_options.showReorderHandle) startRow->addWidget(buildReorderHandle());
        startRow->addWidget(
            buildIcon(m_options.showcase || wide ? look::blockIconWide : look::blockIconNarrow));
        startRow->addWidget(buildTitle(true), 1);
        if (m_options.showcase) {
            row->addWidget(start, 1);
            return header;
        }
        row->addWidget(start, 4);
        row->addWidget(buildAssignArea(true), 3);
        row->addWidget(buildActionIcons(look::blockActionSize, look::blockActionIconSize));
        return header;
    }
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(buildArrow());
    if (m_options.showReorderHandle) first->addWidget(buildReorderHandle());
    first->addWidget(buildIcon(22));
    first->addWidget(buildTitle(false), 1);
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    second->setSpacing(8);
    second->addWidget(buildAssignArea(false), 1);
    second->addWidget(buildActionIcons(look::blockActionNarrowSize, look::blockActionNarrowIconSize));
    column->addLayout(second);
    return header;
}

GeneralThemeSetup HomepageComponent::treeSetup() {
    GeneralThemeSetup setup;
    setup.title = m_options.title;
    setup.sections = m_options.sections;
    setup.allThemes = m_options.allThemes;
    QList<ThemingStyleWithSectionsEntity> primary;
    for (const ThemingEntity& entity : m_options.themingStyles) {
        if (!entity.styleID) continue;
        ThemingStyleWithSectionsEntity choice;
        choice.styleID = entity.styleID;
        choice.styleName = entity.styleName;
        choice.photoURLString = entity.photoURLString;
        choice.tableName = entity.tableName;
        primary.append(choice);
    }
    if (m_options.selectedStyle) setup.themingStyles = primary;
    setup.selectedStyle = m_options.selectedStyle;
    setup.onStyleChanged = [this](qint64 styleID) { choosePrimaryStyle(styleID); };
    setup.onReferenceStyleChanged = m_options.onReferenceStyleChanged;
    setup.afterTools = [this](const ThemingSectionEntity& section) {
        return buildRecommendedResolutions(section);
    };
    return setup;
}

void HomepageComponent::choosePrimaryStyle(qint64 styleID) {
    // The chosen entry by its style id; an id no entry has changes nothing.
    const auto chosen = chosenPrimaryStyle(m_options.themingStyles, styleID);
    if (!chosen) return;
    m_options.selectedStyle = *chosen;
    if (m_options.selectedStyleCallback) m_options.selectedStyleCallback(*chosen);
}

void HomepageComponent::redrawBody() {
    if (m_tree) m_tree->redraw();
}

QWidget* HomepageComponent::buildRecommendedResolutions(const ThemingSectionEntity& section) const {
    const QStringList lines =
        recommendedImageLines(section.tools.value_or(QList<ThemingToolModel>()), m_options.componentTypeID,
                              l10n::arabicInterface() ? QStringLiteral("ar") : QStringLiteral("en"));
    if (lines.isEmpty()) return nullptr;
    const l10n::InlineText title{.en = "Recommended image sizes", .ar = "المقاسات الموصى بها للصور"};
    auto* panel = new Panel(
        {.fill = look::sizesPanelFill, .border = look::sizesPanelOutline, .radius = look::sizesPanelRadius});
    panel->setObjectName(QStringLiteral("recommendedSizes"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new IconView(solidIcon(0xF065), 16, look::sizesPanelOutline));
    auto* heading = new QLabel(title.text());
    heading->setObjectName(QStringLiteral("recommendedSizesTitle"));
    heading->setFont(sizedFont(look::sizesPanelTitleSize, QFont::DemiBold));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::sizesPanelTitle)));
    head->addWidget(heading);
    auto* help =
        new QLabel(l10n::InlineText{.en = "Design at this size; smaller screens scale it down while keeping "
                                          "the same ratio.",
                                    .ar = "صمّم على هذا المقاس؛ الشاشات الأصغر تصغّره تلقائياً مع الحفاظ على "
                                          "نفس النسبة."}
                       .text());
    help->setWordWrap(true);
    head->addWidget(new WidgetTooltip(help, title.text(), {}));
    head->addStretch(1);
    column->addLayout(head);
    for (const QString& line : lines) {
        auto* label = new QLabel(line);
        label->setObjectName(QStringLiteral("recommendedSizesLine"));
        label->setFont(sizedFont(look::sizesPanelLineSize));
        column->addWidget(label);
    }
    auto* holder = new QWidget;
    auto* padded = new QVBoxLayout(holder);
    padded->setContentsMargins(0, 2, 0, 10);
    padded->addWidget(panel);
    return holder;
}

void HomepageComponent::mousePressEvent(QMouseEvent* event) {
    Panel::mousePressEvent(event);
    if (!m_longPress || event->button() != Qt::LeftButton) return;
    m_pressed = true;
    m_pressAt = event->position().toPoint();
    m_dragReady = !m_options.longPressToDrag;
    if (m_options.longPressToDrag) Clock::start(*m_longPress, look::blockLongPressMs);
}

void HomepageComponent::mouseMoveEvent(QMouseEvent* event) {
    Panel::mouseMoveEvent(event);
    if (!m_pressed || !m_dragReady) return;
    if ((event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressed = false;
    startDrag();
}

void HomepageComponent::mouseReleaseEvent(QMouseEvent* event) {
    Panel::mouseReleaseEvent(event);
    m_pressed = false;
    m_dragReady = false;
    if (m_longPress) m_longPress->stop();
}

void HomepageComponent::startDrag() {
    if (m_options.onDragStarted) m_options.onDragStarted();
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QLatin1String(kBlockKindMime), QByteArray::number(int(m_options.type)));
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressAt);
    drag->exec(Qt::CopyAction);
}

} // namespace velmora::storefront::homepage

#include "moc_homepage_component.cpp"
