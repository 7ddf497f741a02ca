#include "ui/wizard_dropdown.h"

#include "l10n/isolate.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/custom_loading.h"
#include "ui/field_look.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/look.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

constexpr IconGlyph kStar = solidIcon(0xF005);
constexpr IconGlyph kChevron = solidIcon(0xF078);
constexpr IconGlyph kSearch = solidIcon(0xF002); // magnifying glass

QSize iconSizeOf(const DropdownItem& item) {
    return item.iconSize.isEmpty() ? QSize(look::dropdownItemIcon, look::dropdownItemIcon) : item.iconSize;
}

// A name stands on the side where the page's lines start, beside its row's icon, whatever its own
// language: a label would put an Arabic name at the far end of an English row.
Qt::Alignment pageSide(Qt::LayoutDirection page) {
    return Qt::AlignAbsolute | Qt::AlignVCenter | (page == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

QWidget* rowWidget(const DropdownItem& item, const QFont& font, int padding, Qt::LayoutDirection page) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(padding, look::multiSelectRowPadding, padding, look::multiSelectRowPadding);
    if (!item.icon.isNull()) {
        auto* icon = new QLabel(row);
        icon->setPixmap(item.icon.pixmap(iconSizeOf(item), row->devicePixelRatioF()));
        line->addWidget(icon);
    }
    // A row of both languages' names ("Bahrain / البحرين") reads from the page's start like the others.
    auto* name = new QLabel(l10n::pageLine(item.text), row);
    name->setObjectName(QStringLiteral("dropdownRowName"));
    name->setFont(font);
    name->setAlignment(pageSide(page));
    // A long name takes a second line, so that its badge stays whole beside it.
    name->setWordWrap(true);
    if (!item.choosable) name->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    line->addWidget(name, 1);
    if (!item.badge.isEmpty()) {
        auto* badge = new QLabel(item.badge, row);
        badge->setFont(look::wizardBadgeFont());
        badge->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(item.badgeColor)));
        line->addWidget(badge);
        if (item.badgeStar)
            line->addWidget(new IconView(kStar, look::dropdownBadgeStar, item.badgeColor, row));
    }
    return row;
}

// The row's width with its name on one line.
int unwrappedWidth(QWidget* row) {
    auto* name = row->findChild<QLabel*>(QStringLiteral("dropdownRowName"));
    name->setWordWrap(false);
    const int width = row->sizeHint().width();
    name->setWordWrap(true);
    return width;
}

} // namespace

WizardDropdown::WizardDropdown(const QString& label, bool searchable, QWidget* parent)
    : QWidget(parent)
    , m_searchable(searchable)
    , m_caption(new QLabel(label, this))
    , m_box(new QFrame(this))
    , m_text(new QLabel)
    , m_icon(new QLabel)
    , m_ring(new ProgressRing(&DashboardPalette::color3, look::dropdownRingStroke))
    , m_blank(new QWidget) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, look::fieldPaddingTop, 0, look::fieldPaddingBottom);
    column->setSpacing(look::fieldLabelTop);
    m_caption->setFont(look::dropdownTextFont());
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::fieldLabel)));
    m_caption->setContentsMargins(look::fieldLabelStart, 0, 0, 0);
    column->addWidget(m_caption);

    m_box->setObjectName(QStringLiteral("dropdownBox"));
    m_box->setFixedHeight(look::dropdownHeight);
    styleBox(false);
    setFocusPolicy(Qt::StrongFocus);
    m_box->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(m_box);
    line->setContentsMargins(look::dropdownPadding, 0, look::dropdownPadding, 0);
    auto* content = new QWidget(m_box);
    m_state = new QStackedLayout(content);
    m_text->setFont(look::dropdownTextFont());
    m_blank->setFixedSize(look::dropdownClosedSlot, look::dropdownClosedSlot);
    m_ring->setFixedSize(look::dropdownClosedSlot, look::dropdownClosedSlot);
    auto* ringHolder = new QWidget;
    auto* ringLine = new QHBoxLayout(ringHolder);
    ringLine->setContentsMargins(0, 0, 0, 0);
    ringLine->addWidget(m_ring);
    ringLine->addStretch();
    auto* blankHolder = new QWidget;
    auto* blankLine = new QHBoxLayout(blankHolder);
    blankLine->setContentsMargins(0, 0, 0, 0);
    blankLine->addWidget(m_blank);
    blankLine->addStretch();
    m_state->addWidget(m_text);
    m_state->addWidget(ringHolder);
    m_state->addWidget(blankHolder);
    m_icon->hide();
    line->addWidget(m_icon);
    line->addWidget(content, 1);
    m_chevron = new IconView(kChevron, look::fieldIconSize, look::greyText, m_box);
    line->addWidget(m_chevron);
    column->addWidget(m_box);
    refreshClosed();
}

void WizardDropdown::styleBox(bool focused) {
    // A focused box has the accent border, so that the keyboard's place shows; a locked one never has it,
    // since nothing there can be changed.
    focused = focused && m_enabled;
    const QColor idle = m_outlined ? look::outlinedFieldBorder : look::identityPickerBorder;
    const QColor accent = m_outlined ? AppTheme::palette().color1 : AppTheme::palette().color3;
    m_box->setStyleSheet(
        QStringLiteral("#dropdownBox { background: %1; border: %2px solid %3; border-radius: %4px; }")
            .arg(look::css(look::white))
            .arg(focused ? 2 : 1)
            .arg(look::css(focused ? accent : idle))
            .arg(m_outlined ? int(look::outlinedFieldRadius) : look::dropdownRadius));
}

void WizardDropdown::setOutlined(const QString& hint) {
    m_outlined = true;
    m_hint = hint;
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setContentsMargins(0, 0, 0, 0);
    m_caption->setFont(uiFont(look::outlinedFieldLabelSize));
    column->setSpacing(std::max(0, look::outlinedFieldCaptionRoom - m_caption->sizeHint().height()));
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    m_caption->setContentsMargins(look::outlinedFieldLabelStart, 0, 0, 0);
    m_caption->setVisible(!m_caption->text().isEmpty());
    m_box->setFixedHeight(look::outlinedFieldHeight);
    styleBox(hasFocus());
    refreshClosed();
}

void WizardDropdown::setCompact(int height, const QFont& font) {
    m_font = font;
    m_box->setFixedHeight(height);
    m_text->setFont(font);
    auto* line = static_cast<QHBoxLayout*>(m_box->layout());
    line->setContentsMargins(look::dropdownCompactPadding, 0, look::dropdownCompactPadding, 0);
    line->setSpacing(look::dropdownCompactGap);
    auto* chevron = new IconView(kChevron, look::dropdownCompactChevron, look::greyText, m_box);
    delete line->replaceWidget(m_chevron, chevron);
    delete m_chevron;
    m_chevron = chevron;
}

void WizardDropdown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_F4:
        if (m_enabled) {
            openMenu();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void WizardDropdown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    styleBox(true);
}

void WizardDropdown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    styleBox(false);
}

bool WizardDropdown::eventFilter(QObject* watched, QEvent* event) {
    // From the search box the arrow goes down into the list, and Enter takes the first match.
    if (watched == m_search && event->type() == QEvent::KeyPress && m_list) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down && m_list->count() > 0) {
            m_list->setFocus();
            m_list->setCurrentRow(0);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->count() > 0) {
            choose(m_list->item(0)->data(Qt::UserRole).toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WizardDropdown::setLabel(const QString& label) {
    m_caption->setText(label);
    if (m_outlined) m_caption->setVisible(!label.isEmpty());
    refreshClosed();
}

QString WizardDropdown::label() const {
    return m_caption->text();
}

void WizardDropdown::setLabelColor(const QColor& colour) {
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(colour)));
}

void WizardDropdown::setItems(QList<DropdownItem> items) {
    m_items = std::move(items);
    if (m_selected >= m_items.size()) m_selected = -1;
    refreshClosed();
}

void WizardDropdown::setSelectedIndex(int index) {
    m_selected = index >= 0 && index < m_items.size() ? index : -1;
    refreshClosed();
}

void WizardDropdown::setClosed(Closed closed) {
    m_closed = closed;
    refreshClosed();
}

void WizardDropdown::setPickEnabled(bool enabled) {
    m_enabled = enabled;
    m_box->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_box->setEnabled(enabled);
    // A locked choice is no stop of Tab's, as a disabled field is not.
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    styleBox(hasFocus());
    refreshClosed();
}

QString bothLanguagesText(const std::optional<QString>& english, const std::optional<QString>& arabic) {
    return english.value_or(QString()) + QStringLiteral(" / ") + arabic.value_or(QString());
}

QString WizardDropdown::shownText() const {
    if (m_closed != Closed::choice) return {};
    if (m_selected >= 0) {
        const DropdownItem& item = m_items.at(m_selected);
        return item.shown.isEmpty() ? item.text : item.shown;
    }
    return m_outlined ? m_hint : m_caption->text();
}

void WizardDropdown::refreshClosed() {
    m_text->setText(l10n::pageLine(shownText()));
    m_text->setAlignment(pageSide(layoutDirection()));
    const bool chosen = m_closed == Closed::choice && m_selected >= 0;
    const QIcon icon = chosen ? m_items.at(m_selected).icon : QIcon();
    if (!icon.isNull())
        m_icon->setPixmap(icon.pixmap(iconSizeOf(m_items.at(m_selected)), m_icon->devicePixelRatioF()));
    m_icon->setVisible(!icon.isNull());
    // A locked choice reads grey, so that it does not look like one that can be changed.
    const QColor colour = !m_enabled ? look::greyText : m_selected >= 0 ? look::black : look::fieldHint;
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(colour)));
    m_state->setCurrentIndex(m_closed == Closed::choice ? 0 : m_closed == Closed::loading ? 1 : 2);
}

WizardDropdown::~WizardDropdown() {
    delete m_menu;
}

void WizardDropdown::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_enabled && m_box->geometry().contains(event->pos())) {
        openMenu();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void WizardDropdown::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) refreshClosed();
}

void WizardDropdown::openMenu() {
    if (!m_enabled || m_menu) return;
    m_menuWidth = 0;
    m_menu = new QFrame(this, Qt::Popup);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_menu, &QObject::destroyed, this, [this] {
        m_menu = nullptr;
        m_list = nullptr;
        m_search = nullptr;
    });
    m_menu->setObjectName(QStringLiteral("dropdownMenu"));
    m_menu->setStyleSheet(QStringLiteral("#dropdownMenu { background: %1; border: 1px solid %2; }")
                              .arg(look::css(look::white), look::css(look::identityPickerBorder)));
    auto* column = new QVBoxLayout(m_menu);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The menu is the height given below: a list's own least height would add an empty row under two.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    QFrame* searchLine = nullptr;
    if (m_searchable) {
        // Says what it is and stands apart from the rows: a bare box reads as an empty first row.
        m_search = new QLineEdit(m_menu);
        m_search->setFont(m_font.value_or(look::dropdownTextFont()));
        m_search->setTextMargins(look::dropdownPadding, look::multiSelectFieldPadding, look::dropdownPadding,
                                 look::multiSelectFieldPadding);
        m_search->setFrame(false);
        m_search->setPlaceholderText(S::current().CUSTOMDROPDOWN_search());
        m_search->addAction(QIcon(iconPixmap(kSearch, look::dropdownSearchIcon, look::greyText)),
                            QLineEdit::LeadingPosition);
        column->addWidget(m_search);
        searchLine = new QFrame(m_menu);
        searchLine->setFixedHeight(look::dividerThickness);
        searchLine->setStyleSheet(
            QStringLiteral("background-color: %1; border: none;").arg(look::css(look::hairline)));
        column->addWidget(searchLine);
        connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { fillMenu(text); });
    }
    m_list = new QListWidget(m_menu);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(item->data(Qt::UserRole).toInt()); });
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(item->data(Qt::UserRole).toInt()); });
    fillMenu({});
    // As tall as its rows (and its search box), up to the most a menu takes: filtering only takes rows
    // away, so the height the whole list needs holds every set of matches.
    int rows = 2 + (m_search ? m_search->sizeHint().height() + searchLine->height() : 0);
    for (int row = 0; row < m_list->count(); ++row)
        rows += m_list->item(row)->sizeHint().height();
    const int wanted = std::min(look::dropdownMenuMaxHeight, std::max(rows, 1));
    // Under the box from its start edge, or from its other edge where a menu wider than the box would
    // run out of the window there; it stays inside the window and the screen. A menu with no room for
    // its rows under the box opens over it where there is more room; it scrolls within the room it gets.
    QWidget* host = window();
    const QRect area(host->mapToGlobal(QPoint(0, 0)), host->size());
    const int width = m_menuWidth;
    const QPoint below = m_box->mapToGlobal(QPoint(0, m_box->height()));
    const int leftAligned = below.x();
    const int rightAligned = below.x() + m_box->width() - width;
    const bool fromRight = layoutDirection() == Qt::RightToLeft;
    int x = fromRight ? rightAligned : leftAligned;
    if (x < area.left() || x + width > area.x() + area.width()) x = fromRight ? leftAligned : rightAligned;
    x = std::max(area.left(), std::min(x, area.x() + area.width() - width));
    const int top = m_box->mapToGlobal(QPoint(0, 0)).y();
    int upper = area.y();
    int lower = area.y() + area.height();
    if (const QScreen* screen = host->screen()) {
        upper = std::max(upper, screen->availableGeometry().y());
        lower = std::min(lower, screen->availableGeometry().y() + screen->availableGeometry().height());
    }
    const int roomBelow = lower - below.y();
    const int roomAbove = top - upper;
    const bool over = wanted > roomBelow && roomAbove > roomBelow;
    const int height = std::max(1, std::min(wanted, over ? roomAbove : roomBelow));
    m_menu->setGeometry(x, over ? top - height : below.y(), width, height);
    m_menu->show();
    if (m_search) {
        m_search->installEventFilter(this);
        m_search->setFocus();
    } else {
        m_list->setFocus();
        for (int row = 0; row < m_list->count(); ++row)
            if (m_list->item(row)->data(Qt::UserRole).toInt() == m_selected) m_list->setCurrentRow(row);
        if (m_list->currentRow() < 0 && m_list->count() > 0) m_list->setCurrentRow(0);
    }
}

void WizardDropdown::fillMenu(const QString& filter) {
    if (!m_list) return;
    m_list->clear();
    QList<std::pair<QListWidgetItem*, QWidget*>> rows;
    for (int i = 0; i < m_items.size(); ++i) {
        const DropdownItem& item = m_items.at(i);
        if (!filter.isEmpty() && !item.text.contains(filter, Qt::CaseInsensitive)) continue;
        auto* row = new QListWidgetItem(m_list);
        row->setData(Qt::UserRole, i);
        if (!item.choosable) row->setFlags(row->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        rows.append({row, rowWidget(item, m_font.value_or(look::dropdownTextFont()),
                                    m_font ? look::dropdownCompactPadding : look::dropdownPadding,
                                    layoutDirection())});
    }
    // The whole list (the first fill) sets the menu's width, which searching then keeps: at least the
    // box's, and wide enough for every name on one line, up to the window's width, where a longer name
    // takes a second line.
    if (m_menuWidth <= 0) {
        int widest = 0;
        for (const auto& [row, widget] : rows)
            widest = std::max(widest, unwrappedWidth(widget) + 2);
        m_menuWidth = std::max(m_box->width(), std::min(widest, window()->width()));
    }
    for (const auto& [row, widget] : rows) {
        // As wide as the menu (less its border): a row as wide as its longest neighbour would put its far
        // end, and its badge, outside the menu.
        const int width = m_menuWidth - 2;
        row->setSizeHint(QSize(width, widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                                                  : widget->sizeHint().height()));
        m_list->setItemWidget(row, widget);
    }
}

void WizardDropdown::choose(int index) {
    if (index < 0 || index >= m_items.size() || !m_items.at(index).choosable) return;
    if (m_menu) m_menu->close();
    setSelectedIndex(index);
    emit picked(index);
}

} // namespace velmora

#include "moc_wizard_dropdown.cpp"
