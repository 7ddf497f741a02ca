#include "navigation/list_page.h"

#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
#include "net/row_pictures.h"
#include "ui/active_icon.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/menu_choice.h"
#include "ui/page_access.h"
#include "ui/pagination.h"
#include "ui/progress_line.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"

#include <QApplication>
#include <QCoroCore>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

namespace list_page {

constexpr IconGlyph kSearchIcon = solidIcon(0xF002); // magnifying glass

// A picture column of the wide table: the cell's picture (the model's decoration, fetched once for the
// table and the cards) fitted inside the cell, centred. Where the column has a mark, the mark draws the
// table's cell and the picture is the cards' alone: the cell shows its ground only.
class PictureDelegate : public QStyledItemDelegate {
public:
    PictureDelegate(bool drawPicture, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_drawPicture(drawPicture) {}

    // A mark over the cell covers all of it, whatever the picture under it.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem ground = option;
        initStyleOption(&ground, index);
        // The cell's ground alone (its background and selection): drawn as an item, the style would lay
        // the picture out once more at its own size at the cell's start.
        const QWidget* view = ground.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &ground, painter, view);
        if (!m_drawPicture) return;
        const QVariant decoration = index.data(Qt::DecorationRole);
        QImage picture = decoration.value<QImage>();
        if (picture.isNull()) picture = decoration.value<QPixmap>().toImage();
        if (picture.isNull()) return;
        const int margin = look::tableImageMargin;
        const QRectF room = QRectF(option.rect).adjusted(margin, margin, -margin, -margin);
        const QSizeF drawn = QSizeF(picture.size()).scaled(room.size(), Qt::KeepAspectRatio);
        const QRectF target(room.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, picture);
        painter->restore();
    }

private:
    bool m_drawPicture;
};

// The images of a model's picture columns, by width.
class ColumnPictures : public QObject {
public:
    ColumnPictures(RecordTableModelBase* model, QWidget* context)
        : QObject(model)
        , m_model(model)
        , m_context(context) {}

    QVariant decoration(const QString& address, int width) {
        net::RowPictures* pictures = nullptr;
        for (const auto& [w, p] : m_byWidth)
            if (w == width) pictures = p;
        if (!pictures) {
            const qreal ratio = m_context ? m_context->devicePixelRatioF() : 1.0;
            pictures = new net::RowPictures(
                int(std::lround(ratio * width)), [this] { m_model->picturesArrived(); }, this);
            m_byWidth.append({width, pictures});
        }
        return pictures->decoration(address, missingPictureImage());
    }

private:
    RecordTableModelBase* m_model;
    QPointer<QWidget> m_context;
    QList<std::pair<int, net::RowPictures*>> m_byWidth;
};

// A cell's new widget. The view deletes the one it replaces later, but leaves it shown until then.
void placeCellWidget(QAbstractItemView* view, const QModelIndex& index, QWidget* widget) {
    if (QWidget* old = view->indexWidget(index)) old->hide();
    // The widget that hides the cell's text keeps a tinted row's colour.
    if (const QVariant background = index.data(Qt::BackgroundRole);
        background.isValid() && widget->autoFillBackground()) {
        const QColor tint =
            background.canConvert<QBrush>() ? background.value<QBrush>().color() : background.value<QColor>();
        // Its ground is the view's (Base) unless it has one of its own.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, tint);
        palette.setColor(QPalette::Base, tint);
        widget->setPalette(palette);
    }
    view->setIndexWidget(index, widget);
}

} // namespace list_page

QWidget* centredCell(QWidget* content) {
    auto* host = new QWidget;
    host->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 0, Qt::AlignCenter);
    return host;
}

void fitColumns(QTableView* view, QList<ColumnWidth> widths) {
    // A hidden column takes no room.
    for (int c = 0; c < widths.size(); ++c)
        if (view->isColumnHidden(c)) widths[c] = {};
    const QList<int> fitted = fittedColumnWidths(widths, view->viewport()->width());
    for (int c = 0; c < fitted.size(); ++c)
        if (fitted[c] >= 0) view->horizontalHeader()->resizeSection(c, fitted[c]);
}

void fetchColumnPictures(RecordTableModelBase* model, QWidget* context) {
    auto* pictures = new list_page::ColumnPictures(model, context);
    model->setPictureSource(
        [pictures](const QString& address, int width) { return pictures->decoration(address, width); });
}

QAbstractButton* listTitleButton(IconGlyph icon, std::function<void()> action, const QString& name) {
    auto* button =
        new StyledIconButton(AppTheme::dashAddEditButton(), icon, look::listAddIconSize, std::move(action));
    button->setFixedSize(look::listAddSide, look::listAddSide);
    button->setObjectName(name);
    return button;
}

QWidget* activeMark(const std::optional<bool>& isActive) {
    const bool active = isActive == true;
    auto* mark = new ActiveIcon(active, look::listActiveIconSize);
    mark->setObjectName(active ? QStringLiteral("active") : QStringLiteral("inactive"));
    return mark;
}

RowAction editAction(std::function<void()> run, const QString& title) {
    return {.name = QStringLiteral("edit"),
            .icon = AppTheme::dashEditIcon,
            .colour = AppTheme::dashEditButtonColor,
            .title = title.isEmpty() ? S::current().edit() : title,
            .requiresEdit = false,
            .run = std::move(run)};
}

RowAction deleteAction(std::function<void()> run, const QString& title) {
    return {.name = QStringLiteral("delete"),
            .icon = AppTheme::dashDeleteIcon,
            .colour = AppTheme::dashDeleteButtonColor,
            .title = title.isEmpty() ? S::current().delete_() : title,
            .requiresEdit = true,
            .run = std::move(run)};
}

RowAction toggleAction(bool disabling, std::function<void()> run, const QString& disableTitle,
                       const QString& enableTitle) {
    return {.name = QStringLiteral("toggle"),
            .icon = disabling ? AppTheme::dashDisableIcon : AppTheme::dashEnableIcon,
            .colour = disabling ? AppTheme::dashDisableButtonColor : AppTheme::dashEnableButtonColor,
            .title = disabling ? disableTitle : enableTitle,
            .requiresEdit = true,
            .run = std::move(run)};
}

ListPage::ListPage(QWidget* screen, ListQueryBase& query, RecordTableModelBase* model, ListSetup setup,
                   std::function<void()> showRows)
    : ListPage(screen, query, model, nullptr, std::move(setup), std::move(showRows)) {}

ListPage::ListPage(QWidget* screen, ListQueryBase& query, QWidget* rows, ListSetup setup)
    : ListPage(screen, query, nullptr, rows, std::move(setup), {}) {}

ListPage::ListPage(QWidget* screen, ListQueryBase& query, RecordTableModelBase* model, QWidget* rows,
                   ListSetup setup, std::function<void()> showRows)
    : QObject(screen)
    , m_screen(screen)
    , m_query(query)
    , m_model(model)
    , m_setup(std::move(setup)) {
    using namespace list_page;
    // The rows reach the model before the page redraws around them.
    if (showRows) connect(&m_query, &ListQueryBase::changed, this, std::move(showRows));

    auto* top = new QWidget;
    m_topRow = new QHBoxLayout(top);
    m_topRow->setContentsMargins(0, 0, 0, 0);
    m_topRow->setSpacing(look::listTopGap);
    if (m_setup.add) {
        m_add = listTitleButton(icons::plus, m_setup.add, QStringLiteral("add"));
        m_topRow->addWidget(m_add);
    }
    for (QWidget* button : m_setup.titleButtons)
        m_topRow->addWidget(button);
    if (!m_setup.titleFields.isEmpty()) {
        m_topFields = new QWidget(top);
        auto* topFields = new QHBoxLayout(m_topFields);
        topFields->setContentsMargins(0, 0, 0, 0);
        topFields->setSpacing(look::listTopGap);
        m_topRow->addWidget(m_topFields);
    }
    m_topSearch = new QWidget(top);
    auto* topSearch = new QHBoxLayout(m_topSearch);
    topSearch->setContentsMargins(0, 0, 0, 0);
    m_topRow->addWidget(m_topSearch, m_setup.searchFills ? 1 : 0);
    // No room (nor gap) kept for a search the page has not.
    m_topSearch->setVisible(m_setup.search || m_setup.searchField);
    m_topRow->addStretch(m_setup.searchFills ? 0 : 1);
    if (m_setup.howTo) {
        m_howTo =
            new HowToUseTooltip(m_setup.howTo(), m_setup.howToJustified, m_setup.howToParts,
                                m_setup.howToTutorial ? std::optional(tutorialVideosAddress()) : std::nullopt,
                                m_setup.howToWidth > 0 ? m_setup.howToWidth : look::tooltipWidth);
        m_topRow->addWidget(m_howTo);
    }

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_setup.titleFields.isEmpty()) {
        m_bodyFields = new QWidget(content);
        auto* bodyFields = new QHBoxLayout(m_bodyFields);
        bodyFields->setContentsMargins(0, 0, 0, look::listTopGap);
        bodyFields->setSpacing(look::listTopGap);
        column->addWidget(m_bodyFields);
    }
    if (m_setup.filterRow) column->addWidget(m_setup.filterRow);
    m_bodySearch = new QWidget(content);
    auto* bodySearch = new QVBoxLayout(m_bodySearch);
    bodySearch->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodySearch);
    if (m_setup.searchField) {
        m_search = m_setup.searchField;
    } else if (m_setup.search) {
        m_search = new CustomTextField(
            {.icon = kSearchIcon, .onChanged = [this](const QString& text) { m_query.setSearch(text); }});
        if (m_setup.searchWidth > 0) m_search->setMinimumWidth(m_setup.searchWidth);
    }

    if (m_model) setUpTable();

    auto* rowsArea = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsArea);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    rowsColumn->addWidget(m_table ? static_cast<QWidget*>(m_table) : rows, m_setup.fitRows ? 0 : 1);
    m_panel = new ListStatePanel(rowsArea);
    m_panel->textLabel()->setFont(look::listEmptyFont());
    m_panel->textLabel()->setWordWrap(true);
    m_panel->setContentsMargins(0, look::listEmptyTop, 0, 0);
    rowsColumn->addWidget(m_panel);
    if (m_setup.more) {
        m_more = lookButton(QString(), flatButtonLook(look::accentBlue), rowsArea);
        m_more->setObjectName(QStringLiteral("loadMore"));
        connect(m_more, &QAbstractButton::clicked, this, [this] { showMore(); });
        rowsColumn->addWidget(m_more, 0, Qt::AlignHCenter);
        auto* line = new ProgressLine(rowsArea);
        line->setBusy(true);
        line->setFixedWidth(look::listMoreLineWidth);
        m_moreBusy = line;
        rowsColumn->addWidget(m_moreBusy, 0, Qt::AlignHCenter);
    }
    if (m_setup.fitRows) rowsColumn->addStretch(1);
    m_busy = new CustomLoading(false, 0, rowsArea);
    column->addWidget(m_busy, 1);
    bindStatePanel(m_panel, &m_query);

    // Narrow (and wide with fitRows) the filters, the rows and the state scroll as one piece; a wide
    // table otherwise fills what is left and scrolls its rows itself. In a screen that scrolls, the
    // screen's scroll moves them.
    QScrollArea* scroll = m_setup.scrolls ? transparentScroll(content) : nullptr;
    QWidget* body = scroll ? static_cast<QWidget*>(scroll) : content;
    QWidget* bottom = m_setup.bottom;
    if (m_setup.paged) {
        m_paging =
            new PaginationButtons([this]() -> QCoro::Task<> { return m_query.reload(); }, m_query.paging, 0);
        if (bottom) {
            // The screen's bar (totals, a Select) over the paging bar.
            auto* both = new QWidget;
            auto* bothColumn = new QVBoxLayout(both);
            bothColumn->setContentsMargins(0, 0, 0, 0);
            bothColumn->addWidget(bottom);
            bothColumn->addWidget(m_paging);
            bottom = both;
        } else {
            bottom = m_paging;
        }
    }
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_setup.framed) {
        m_frame = new TitleWidget(body, m_setup.back, QString(),
                                  {.botChild = bottom, .loadingBoolToCheck = true, .topChild = top}, screen);
        outer->addWidget(m_frame);
        bindFrameLoading(m_frame, &m_query);
    } else {
        // In the screen's frame: its first load shows the state panel's spinner. The row is shown once
        // it is in the screen: shown before, it would open as a window of its own for a moment.
        outer->addWidget(top);
        top->setVisible(m_add || !m_setup.titleButtons.isEmpty() || m_setup.search || m_setup.searchField ||
                        m_howTo);
        outer->addWidget(body, 1);
        if (bottom) outer->addWidget(bottom);
    }

    if (m_model) {
        fetchColumnPictures(m_model, screen);
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
            // A new column table (the rows alone change on most resets) brings its own widths and pictures.
            if (columnShape() != m_columnShape) {
                setUpColumns();
                fitWidths();
            }
            placeRowWidgets();
            // Rows the screen keeps on this side (a status filter) change the height of a fitted table.
            fitTableHeight();
        });
        // The columns share the table's width as it is laid out.
        onResized(m_table->table()->viewport(), [this] { fitWidths(); });
    }
    if (m_setup.more && m_setup.moreOnScroll) {
        // Narrow (and with fitRows) the page scrolls its rows; a wide table scrolls them itself.
        QList<QScrollBar*> bars;
        if (scroll) bars.append(scroll->verticalScrollBar());
        if (m_table) bars.append(m_table->table()->verticalScrollBar());
        for (QScrollBar* bar : bars)
            connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
                if (bar->maximum() > 0 && value >= bar->maximum() - look::listMoreReach) showMore();
            });
    }
    connect(&m_query, &ListQueryBase::changed, this, [this] { redraw(); });
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        placeRowWidgets();
        redraw();
    });
    onWindowResized(screen, [this] { redraw(); });
    placeTitleFields();
    retranslate();
    placeRowWidgets();
    redraw();
}

void ListPage::setUpTable() {
    ResponsiveOptions options = m_setup.card;
    options.scrollable = false; // the cards: the page scrolls them as one piece
    m_table = new ResponsiveTable(m_model, m_setup.cardColumns, options);
    QTableView* view = m_table->table();
    view->setWordWrap(true); // the names stand one language to a line
    view->verticalHeader()->setDefaultSectionSize(m_setup.rowHeight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setFixedHeight(m_setup.headingHeight);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setUpColumns();
    if (m_setup.fitRows) {
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The header's tick box turns every row's tick to the same (through the rows' own toggle).
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const int rows = m_model->rowCount();
        if (section != 0 || rows == 0 || !m_model->ticksWholePage()) return;
        const auto ticked = [this](int row) {
            return m_model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        bool all = true;
        for (int row = 0; row < rows; ++row)
            all = all && ticked(row);
        for (int row = 0; row < rows; ++row)
            if (ticked(row) == all)
                m_model->setData(m_model->index(row, 0), all ? Qt::Unchecked : Qt::Checked,
                                 Qt::CheckStateRole);
    });
    connect(view, &QTableView::clicked, this,
            [this](const QModelIndex& index) { m_model->openPicture(index.row(), index.column()); });
    if (m_setup.open) {
        // The table's rows open through their buttons; a card has its line for it. A double click
        // activates the card too (as Enter does): once.
        connect(m_table->cards(), &QAbstractItemView::activated, this,
                [this](const QModelIndex& index) { m_setup.open(index.row()); });
    }
    for (QAbstractItemView* rows :
         {static_cast<QAbstractItemView*>(view), static_cast<QAbstractItemView*>(m_table->cards())}) {
        rows->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(rows, &QWidget::customContextMenuRequested, this,
                [this, rows](const QPoint& at) { showMenu(rows, at); });
        rows->installEventFilter(this);
    }
}

QList<int> ListPage::columnShape() const {
    QList<int> shape;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const ColumnWidth width = m_model->columnWidth(c);
        shape << width.fixed << width.share << m_model->pictureWidth(c) << int(m_model->hasMark(c));
    }
    return shape;
}

void ListPage::setUpColumns() {
    using namespace list_page;
    QTableView* view = m_table->table();
    const int before = m_columnCount;
    m_columnCount = m_model->columnCount();
    m_columnShape = columnShape();
    for (int c = 0; c < m_columnCount; ++c) {
        const ColumnWidth width = m_model->columnWidth(c);
        view->horizontalHeader()->setSectionResizeMode(
            c, width.fixed > 0 || width.share > 0 ? QHeaderView::Fixed : QHeaderView::Stretch);
        auto* old = dynamic_cast<PictureDelegate*>(view->itemDelegateForColumn(c));
        if (m_model->pictureWidth(c) > 0)
            view->setItemDelegateForColumn(c, new PictureDelegate(!m_model->hasMark(c), view));
        else if (old)
            view->setItemDelegateForColumn(c, nullptr);
        delete old;
    }
    // A column the new table does not have keeps no picture delegate.
    for (int c = m_columnCount; c < before; ++c)
        if (auto* old = dynamic_cast<PictureDelegate*>(view->itemDelegateForColumn(c))) {
            view->setItemDelegateForColumn(c, nullptr);
            delete old;
        }
}

void ListPage::setCardColumns(QList<int> columns) {
    if (m_table) m_table->setKeptColumns(std::move(columns));
}

void ListPage::setRowActions(int column, std::function<QList<RowAction>(int row)> actionsOfRow) {
    m_actionsColumn = column;
    m_actionsOfRow = std::move(actionsOfRow);
    placeRowWidgets();
}

void ListPage::openForEdit(const QString& route, const QVariant& record) {
    pushForResult(route, record, m_screen, [this] { reload(); });
}

void ListPage::reloadKeepingRows() {
    keepRowsThroughNextLoad();
    reload();
}

void ListPage::placeSearch() {
    if (!m_search) return;
    const bool wide = isLandscape(m_screen);
    if (m_search->parentWidget() && m_searchWide == wide) return;
    m_searchWide = wide;
    // Wide, the search stands in the title bar; narrow, over the rows.
    QWidget* host = wide ? m_topSearch : m_bodySearch;
    static_cast<QBoxLayout*>(host->layout())->insertWidget(0, m_search);
    m_topSearch->setVisible(wide);
    m_bodySearch->setVisible(!wide);
}

void ListPage::placeTitleFields() {
    if (m_setup.titleFields.isEmpty()) return;
    const bool wide = isLandscape(m_screen);
    if (m_fieldsWide == wide) return;
    m_fieldsWide = wide;
    QLayout* into = (wide ? m_topFields : m_bodyFields)->layout();
    for (QWidget* field : m_setup.titleFields) {
        into->addWidget(field);
        const bool fixed = wide && m_setup.titleFieldWidth > 0;
        field->setMinimumWidth(fixed ? m_setup.titleFieldWidth : 0);
        field->setMaximumWidth(fixed ? m_setup.titleFieldWidth : QWIDGETSIZE_MAX);
    }
    m_topFields->setVisible(wide);
    m_bodyFields->setVisible(!wide);
}

void ListPage::showMore() {
    if (!m_setup.more || !m_setup.more() || m_query.busy() || m_query.loadingMore()) return;
    QCoro::connect(m_query.loadMore(), this, [] {});
}

void ListPage::showStateTexts() {
    const auto text = [](const ListText& t) { return t ? t() : QString(); };
    m_panel->setTexts(
        {.empty = text(m_setup.empty), .failed = text(m_setup.failed), .retry = text(m_setup.retry)});
}

void ListPage::reload() {
    if (!m_started) {
        // The screen holds its page now: its own texts and drawing join the page's.
        m_started = true;
        if (m_setup.retranslate) m_setup.retranslate();
        if (m_setup.redraw) m_setup.redraw();
    }
    QCoro::connect(m_query.reload(), this, [] {});
}

bool ListPage::busyShown() const {
    return m_busy->loading();
}

void ListPage::retranslate() {
    const auto text = [](const ListText& t) { return t ? t() : QString(); };
    if (m_frame) m_frame->titleLabel()->setText(text(m_setup.title));
    if (m_add) {
        m_add->setToolTip(text(m_setup.addTip));
        m_add->setAccessibleName(text(m_setup.addTip));
    }
    if (m_howTo) m_howTo->setText(m_setup.howTo());
    if (m_more) m_more->setText(m_setup.moreText ? m_setup.moreText() : S::current().loadMore());
    if (m_search && m_setup.searchHint) {
        m_search->setLabel(text(m_setup.searchHint));
        m_search->input()->setPlaceholderText(text(m_setup.searchHint));
    }
    showStateTexts();
    if (m_started && m_setup.retranslate) m_setup.retranslate();
}

QWidget* ListPage::actionRow(const QList<RowAction>& actions) const {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    for (const RowAction& action : actions) {
        auto* button = new ActionButton(action.colour, action.icon, action.run,
                                        {.title = action.title,
                                         .isEnabled = action.enabled,
                                         .disabledTooltip = action.title, // a shut row's button says why
                                         .requiresEdit = action.requiresEdit,
                                         .size = look::listActionSize,
                                         .iconSize = look::listActionIconSize},
                                        box);
        button->setObjectName(action.name);
        button->setAccessibleName(action.title);
        row->addWidget(button);
    }
    row->addStretch(1);
    return box;
}

void ListPage::placeRowWidgets() {
    using namespace list_page;
    if (!m_table) return;
    QTableView* view = m_table->table();
    const int rows = m_model->rowCount();
    const bool actions = m_actionsColumn >= 0 && m_actionsOfRow;
    QWidget* previous = m_search ? static_cast<QWidget*>(m_search->input()) : m_add;
    for (int row = 0; row < rows; ++row) {
        // The card has its own widgets: the marks it cannot draw, and the row's buttons.
        QList<std::pair<int, QWidget*>> onCard;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            QWidget* mark = m_model->markAt(row, c);
            if (!mark) continue;
            placeCellWidget(view, m_model->index(row, c), m_model->markFills(c) ? mark : centredCell(mark));
            if (m_model->markOnCard(c)) {
                QWidget* cardMark = m_model->markAt(row, c);
                if (m_model->markFills(c)) {
                    // A text that wraps keeps its height for its width: the card's line grows with it.
                    QSizePolicy fills = cardMark->sizePolicy();
                    fills.setHorizontalPolicy(QSizePolicy::Expanding);
                    fills.setVerticalPolicy(QSizePolicy::Preferred);
                    cardMark->setSizePolicy(fills);
                }
                onCard.append({c, cardMark});
            }
        }
        if (actions) {
            const QList<RowAction> buttons = m_actionsOfRow(row);
            QList<RowAction> tableButtons;
            for (const RowAction& action : buttons)
                if (!action.cardOnly) tableButtons.append(action);
            QWidget* inTable = actionRow(tableButtons);
            placeCellWidget(view, m_model->index(row, m_actionsColumn), centredCell(inTable));
            onCard.append({m_actionsColumn, actionRow(buttons)});
            for (ActionButton* button : inTable->findChildren<ActionButton*>()) {
                if (previous) QWidget::setTabOrder(previous, button);
                previous = button;
            }
        }
        if (!onCard.isEmpty())
            placeCellWidget(m_table->cards(), m_model->index(row, 0),
                            new CardDetailWidgets(m_table, row, onCard));
    }
    if (actions && m_paging && previous) QWidget::setTabOrder(previous, m_paging->previousButton());
    // Cards whose lines follow their widgets take their heights from the widgets just placed.
    if (m_setup.card.lineFitsMarks) m_table->refitCards();
}

void ListPage::redraw() {
    if (!m_query.busy()) m_keepRows = false;
    m_busy->setLoading(m_setup.busyOverRows && m_query.busy() && m_query.answered() && !m_keepRows);
    showStateTexts();
    placeSearch();
    placeTitleFields();
    if (m_more) {
        const bool more = m_query.answered() && m_setup.more();
        m_more->setVisible(more && !m_query.loadingMore() && !m_query.busy());
        m_moreBusy->setVisible(more && m_query.loadingMore());
    }
    if (m_table) redrawTable();
    if (m_started && m_setup.redraw) m_setup.redraw();
}

void ListPage::redrawTable() {
    const int rows = m_model->rowCount();
    m_table->setVisible(rows > 0);
    if (m_paging) m_paging->refresh(rows);
    QTableView* view = m_table->table();
    if (m_setup.rowsFitContent) view->resizeRowsToContents();
    fitTableHeight();
    fitWidths();
}

void ListPage::fitTableHeight() {
    if (!m_setup.fitRows) return;
    if (isLandscape(m_table)) {
        QTableView* view = m_table->table();
        int height = m_setup.headingHeight + 2 * view->frameWidth();
        for (int row = 0; row < m_model->rowCount(); ++row)
            height += m_setup.rowsFitContent ? view->rowHeight(row) : m_setup.rowHeight;
        m_table->setFixedHeight(height);
    } else {
        // The cards: each as tall as its line (and its opened part), the page scrolling them as one.
        m_table->setMinimumHeight(0);
        m_table->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void ListPage::fitWidths() {
    if (!m_model) return;
    QList<ColumnWidth> widths;
    bool any = false;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        widths.append(m_model->columnWidth(c));
        any = any || widths.last().fixed > 0 || widths.last().share > 0;
    }
    if (any) fitColumns(m_table->table(), widths);
}

QList<RowAction> ListPage::rowMenu(int row) const {
    if (!m_model || !m_actionsOfRow || row < 0 || row >= m_model->rowCount()) return {};
    return m_actionsOfRow(row);
}

void ListPage::showMenu(QWidget* view, const QPoint& at) {
    auto* rows = qobject_cast<QAbstractItemView*>(view);
    const QModelIndex index = rows ? rows->indexAt(at) : QModelIndex();
    const QList<RowAction> actions = rowMenu(index.row());
    if (actions.isEmpty()) return;
    auto* menu = new QMenu(view);
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    for (const RowAction& action : actions) {
        QAction* entry =
            menu->addAction(iconPixmap(action.icon, look::listActionIconSize, action.colour.resolve()),
                            action.title, action.run);
        entry->setObjectName(action.name);
        entry->setEnabled(action.enabled && !(action.requiresEdit && readOnly));
    }
    popUpMenu(menu, rows->viewport()->mapToGlobal(at));
}

bool ListPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
        auto* rows = qobject_cast<QAbstractItemView*>(watched);
        const QModelIndex current = rows ? rows->currentIndex() : QModelIndex();
        if (current.isValid()) {
            showMenu(rows, rows->visualRect(current).center());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

ActionButton* ListPage::rowAction(int row, const QString& name) const {
    if (!m_table || m_actionsColumn < 0) return nullptr;
    QWidget* cell = m_table->table()->indexWidget(m_model->index(row, m_actionsColumn));
    return cell ? cell->findChild<ActionButton*>(name) : nullptr;
}

} // namespace velmora

#include "moc_list_page.cpp"
