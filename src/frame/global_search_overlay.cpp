#include "frame/global_search_overlay.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/session_endpoints.h"
#include "core/clock.h"
#include "core/fuzzy.h"
#include "frame/frame_look.h"
#include "frame/main_page.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "models/commerce/global_search_records.h"
#include "models/commerce/product_records.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/elided_label.h"
#include "ui/icon_font.h"

#include <QCoroTask>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace velmora {
namespace {

constexpr IconGlyph kSearch = solidIcon(0xF002);
constexpr IconGlyph kClose = solidIcon(0xF00D);
constexpr IconGlyph kCircleXmark = solidIcon(0xF057);
constexpr IconGlyph kCube = solidIcon(0xF1B2);
constexpr IconGlyph kCart = solidIcon(0xF07A);
constexpr IconGlyph kBuilding = solidIcon(0xF1AD);
constexpr IconGlyph kPerson = solidIcon(0xF007);
constexpr IconGlyph kTree = solidIcon(0xF1BB);
constexpr IconGlyph kLink = solidIcon(0xF0C1);
constexpr IconGlyph kTicket = solidIcon(0xF145);
constexpr IconGlyph kPercent = solidIcon(0xF295);
constexpr IconGlyph kSparkle = solidIcon(0xF0D0);

// Process-wide slots: the shown button, the classification list and the place the button was left.
QPointer<GlobalSearchFab> g_button;
std::optional<QPoint> g_lastPosition;
// The frames' docks; a frame's top row may be drawn through a scaling view, outside the window's
// widget tree.
QList<QPointer<SearchDock>> g_docks;

// A widget's rectangle in the window's coordinates, also when it is drawn scaled through a graphics
// view (the frame's top row); nothing when it is in neither.
std::optional<QRectF> rectInWindow(QWidget* widget, QWidget* window) {
    QWidget* top = widget->window();
    if (top == window) return QRectF(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QGraphicsProxyWidget* proxy = top->graphicsProxyWidget();
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty()) return std::nullopt;
    QGraphicsView* view = proxy->scene()->views().first();
    if (view->window() != window) return std::nullopt;
    const QRectF inTop(widget->mapTo(top, QPoint(0, 0)), widget->size());
    const QRect inView = view->mapFromScene(proxy->mapToScene(inTop)).boundingRect();
    return QRectF(view->viewport()->mapTo(window, inView.topLeft()), inView.size());
}
GlobalSearchHooks g_hooks;
std::optional<QList<ClassificationEntity>> g_classifications;
// Each reset starts a new generation, so that a list still on its way for an earlier one is dropped.
int g_classificationsGeneration = 0;
bool g_classificationsLoading = false;

bool arabicSearch() {
    return l10n::currentLocaleName().toLower().startsWith(QLatin1String("ar"));
}

// One clickable row of the results: a glyph, a title and an optional grey subtitle.
class ResultRow : public QWidget {
public:
    ResultRow(IconGlyph glyph, QColor glyphColor, const QString& title, const QString& subtitle,
              std::function<void()> onClick, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_onClick(std::move(onClick)) {
        setCursor(m_onClick ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(look::searchRowPaddingX, look::searchRowPaddingY, look::searchRowPaddingX,
                                look::searchRowPaddingY);
        row->setSpacing(look::searchRowGap);
        auto* icon = new IconView(glyph, look::searchRowGlyphSize, glyphColor, this);
        icon->setFixedSize(look::searchRowPicture, look::searchRowPicture);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        // A long name or e-mail ends with an ellipsis inside the panel instead of widening the results.
        auto* titleLabel = new ElidedLabel(title, this);
        titleLabel->setObjectName(QStringLiteral("title"));
        titleLabel->setFont(look::searchRowTitleFont());
        texts->addWidget(titleLabel);
        if (!subtitle.isEmpty()) {
            auto* sub = new ElidedLabel(subtitle, this);
            sub->setFont(look::searchRowSubtitleFont());
            sub->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
            texts->addWidget(sub);
        }
        row->addLayout(texts, 1);
    }

    [[nodiscard]] bool choosable() const { return bool(m_onClick); }
    void activate() const {
        if (m_onClick) m_onClick();
    }
    void setMarked(bool marked) {
        m_marked = marked;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_marked) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::searchRowMarked);
        painter.drawRoundedRect(QRectF(rect()), look::searchRowMarkedRadius, look::searchRowMarkedRadius);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (m_onClick && rect().contains(event->position().toPoint())) m_onClick();
    }

private:
    std::function<void()> m_onClick;
    bool m_marked = false;
};

// The rows a click or the keyboard can open, top to bottom.
QList<ResultRow*> choosableRowsOf(QVBoxLayout* layout) {
    QList<ResultRow*> rows;
    for (int k = 0; k < layout->count(); ++k)
        if (auto* row = dynamic_cast<ResultRow*>(layout->itemAt(k)->widget()); row && row->choosable())
            rows.append(row);
    return rows;
}

QLabel* greyText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(look::searchMessageFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    return label;
}

QString joinNonEmpty(std::initializer_list<QString> parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty()) kept.append(part);
    return kept.join(QStringLiteral(" • "));
}

} // namespace

// The dimming layer behind the panel: a click on it closes the panel.
class GlobalSearchFab::Scrim : public QWidget {
public:
    Scrim(GlobalSearchFab* owner, QWidget* window)
        : QWidget(window)
        , m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), look::searchScrim); }
    void mousePressEvent(QMouseEvent*) override { m_owner->collapse(); }

private:
    GlobalSearchFab* m_owner;
};

SearchDock::SearchDock(QWidget* card, QWidget* parent)
    : QWidget(parent)
    , m_card(card) {
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    g_docks.append(this);
}

SearchDock::~SearchDock() {
    g_docks.removeAll(this);
}

QSize SearchDock::sizeHint() const {
    return {GlobalSearchFab::kSide, GlobalSearchFab::kSide};
}

bool SearchDock::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        // The frame lays the row out after the window's own resize: follow in the same pass.
        if (GlobalSearchFab* button = GlobalSearchOverlay::button())
            QTimer::singleShot(0, button, [button] { button->followDock(); });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void GlobalSearchOverlay::show(QWidget* context) {
    if (g_button || !context) return;
    g_button = new GlobalSearchFab(context->window());
    g_button->show();
    g_button->raise();
}

void GlobalSearchOverlay::hide() {
    delete g_button.data();
    g_button = nullptr;
    resetClassifications();
}

GlobalSearchFab* GlobalSearchOverlay::button() {
    return g_button.data();
}

std::optional<QPoint> GlobalSearchOverlay::lastPosition() {
    return g_lastPosition;
}

void GlobalSearchOverlay::forgetLastPosition() {
    g_lastPosition.reset();
}

void GlobalSearchOverlay::setHooks(GlobalSearchHooks hooks) {
    g_hooks = std::move(hooks);
}

const GlobalSearchHooks& GlobalSearchOverlay::hooks() {
    return g_hooks;
}

void GlobalSearchOverlay::refreshVisibility() {
    if (g_button) g_button->refreshVisibility();
}

void GlobalSearchOverlay::resetClassifications() {
    g_classifications.reset();
    g_classificationsLoading = false;
    ++g_classificationsGeneration;
}

GlobalSearchFab::GlobalSearchFab(QWidget* window)
    : QWidget(window)
    , m_window(window)
    , m_scrim(new Scrim(this, window))
    , m_panel(new QWidget(window))
    , m_field(new QLineEdit(m_panel))
    , m_clear(nullptr)
    , m_results(new QWidget)
    , m_resultsLayout(new QVBoxLayout(m_results)) {
    setFixedSize(kSide, kSide);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    const QSize size = window->size();
    const QRect area = bounds(size);
    if (g_lastPosition) {
        m_placedByHand = true;
        moveTo(QPointF(std::clamp(g_lastPosition->x(), area.left(), area.right()),
                       std::clamp(g_lastPosition->y(), area.top(), area.bottom())));
    } else {
        const int x = arabicSearch() ? look::searchButtonStartInset
                                     : size.width() - kSide - look::searchButtonStartInset;
        moveTo(QPointF(x, size.height() - kSide - look::searchButtonBottomInset));
    }
    window->installEventFilter(this);
    followDock();
    if (Router* router = Router::root())
        connect(router, &Router::currentPageChanged, this, &GlobalSearchFab::refreshVisibility);

    m_scrim->hide();
    m_panel->hide();
    m_panel->setObjectName(QStringLiteral("globalSearchPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("#globalSearchPanel { background: %1; border-radius: %2px; }")
                               .arg(look::css(look::white))
                               .arg(look::searchPanelRadius));
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(m_panel);
    header->setObjectName(QStringLiteral("globalSearchHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(look::searchHeaderHeight);
    header->setStyleSheet(QStringLiteral("#globalSearchHeader { background: %1; border-bottom: 1px solid %2; "
                                         "border-top-left-radius: %3px; border-top-right-radius: %3px; }")
                              .arg(look::css(look::searchHeaderFill), look::css(look::searchHeaderLine))
                              .arg(look::searchPanelRadius));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(look::searchHeaderPaddingX, 0, look::searchHeaderPaddingX, 0);
    headerRow->addWidget(new IconView(kSearch, look::searchGlyphSize, AppTheme::palette().color1, header));
    m_field->setParent(header);
    m_field->setFrame(false);
    m_field->setFont(look::searchFieldFont());
    m_field->setPlaceholderText(S::current().GLOBAL_SEARCH_hint());
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    headerRow->addWidget(m_field, 1);
    // A button of its own size, its whole circle inside it on either page.
    auto* clear = new ActionButton(
        look::greyText, kCircleXmark, [this] { clearSearch(); },
        {.title = S::current().GLOBAL_SEARCH_clear(),
         .size = look::searchClearSide,
         .iconSize = int(look::searchRowGlyphSize)},
        header);
    clear->setObjectName(QStringLiteral("globalSearchClear"));
    clear->hide();
    m_clear = clear;
    headerRow->addWidget(clear);
    column->addWidget(header);
    auto* scroll = new QScrollArea(m_panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_results);
    m_resultsLayout->setContentsMargins(look::searchResultsPadding, look::searchResultsPadding,
                                        look::searchResultsPadding, look::searchResultsPadding);
    m_resultsLayout->setSpacing(0);
    column->addWidget(scroll, 1);

    m_debounce.setSingleShot(true);
    connect(&m_debounce, &QTimer::timeout, this, [this] { runSearch(m_field->text().trimmed()); });
    connect(m_field, &QLineEdit::textChanged, this, [this] { onSearchChanged(); });
    m_field->installEventFilter(this);
    // What was typed stays; the texts around it follow the language.
    l10n::onLanguageChanged(this, [this] {
        m_field->setPlaceholderText(S::current().GLOBAL_SEARCH_hint());
        static_cast<ActionButton*>(m_clear)->setTitle(S::current().GLOBAL_SEARCH_clear());
        rebuildResults();
    });
    rebuildResults();
}

GlobalSearchFab::~GlobalSearchFab() {
    // Only a place the member chose is kept for the next sign-in; the dock's follows the frame.
    if (m_placedByHand) g_lastPosition = m_corner.toPoint();
    m_window->removeEventFilter(this);
    delete m_scrim;
    delete m_panel;
}

QRect GlobalSearchFab::bounds(QSize window) {
    const int edge = look::searchEdge;
    return QRect(QPoint(edge, edge), QPoint(std::max(edge, window.width() - kSide - edge),
                                            std::max(edge, window.height() - kSide - edge)));
}

QRect GlobalSearchFab::panelRect(QPoint corner, QSize window, QRect area) {
    const int edge = look::searchEdge;
    QRect room = QRect(QPoint(0, 0), window).adjusted(edge, edge, -edge, -edge);
    if (area.isValid()) room &= area.adjusted(edge, edge, -edge, -edge);
    if (room.isEmpty()) room = QRect(QPoint(0, 0), window).adjusted(edge, edge, -edge, -edge);
    const int width = std::min(look::searchPanelWidth, room.width());
    const int height = std::min(look::searchPanelHeight, room.height());
    int left = corner.x() + kSide + look::searchPanelGap;
    if (left + width > room.right() + 1) left = corner.x() - width - look::searchPanelGap;
    left = std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - width));
    const int top = std::clamp(corner.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height));
    return {left, top, width, height};
}

SearchDock* GlobalSearchFab::shownDock() const {
    // The frame of the layout on screen shows its content card; the other layout's is hidden.
    for (const QPointer<SearchDock>& dock : g_docks)
        if (dock && dock->card() && dock->card()->isVisible() && dock->card()->window() == m_window)
            return dock;
    return nullptr;
}

void GlobalSearchFab::followDock() {
    if (m_placedByHand) return;
    SearchDock* dock = shownDock();
    const std::optional<QRectF> home = dock ? rectInWindow(dock, m_window) : std::nullopt;
    if (home) moveTo(home->center() - QPointF(kSide / 2.0, kSide / 2.0));
}

void GlobalSearchFab::moveTo(QPointF corner) {
    const QRect area = bounds(m_window->size());
    m_corner = QPointF(std::clamp(corner.x(), qreal(area.left()), qreal(area.right())),
                       std::clamp(corner.y(), qreal(area.top()), qreal(area.bottom())));
    move(m_corner.toPoint());
    if (m_expanded) placeLayers();
}

void GlobalSearchFab::placeLayers() {
    m_scrim->setGeometry(m_window->rect());
    QRect card;
    if (SearchDock* dock = shownDock(); dock && dock->card())
        card = QRect(dock->card()->mapTo(m_window, QPoint(0, 0)), dock->card()->size());
    m_panel->setGeometry(panelRect(m_corner.toPoint(), m_window->size(), card));
    m_scrim->raise();
    m_panel->raise();
    raise();
}

void GlobalSearchFab::toggleExpanded() {
    m_expanded = !m_expanded;
    if (m_expanded) {
        QWidget* focused = m_window->focusWidget();
        m_focusBefore = focused && focused != m_field ? focused : nullptr;
        // The panel opens without a marked row.
        m_marked = -1;
        rebuildResults();
        placeLayers();
        m_scrim->show();
        m_panel->show();
        Clock::singleShot(look::searchFocusDelayMs, this, [this] {
            if (m_expanded) m_field->setFocus();
        });
    } else {
        m_scrim->hide();
        m_panel->hide();
        m_field->clearFocus();
    }
    update();
}

void GlobalSearchFab::collapse() {
    if (m_expanded) toggleExpanded();
}

void GlobalSearchFab::clearSearch() {
    m_field->clear();
    m_debounce.stop();
    m_query.clear();
    m_result.reset();
    m_loading = false;
    rebuildResults();
    m_field->setFocus();
}

void GlobalSearchFab::onSearchChanged() {
    m_marked = -1; // another text, another list
    Clock::start(m_debounce, look::searchDebounceMs);
    m_clear->setVisible(!m_field->text().isEmpty());
    rebuildResults();
}

void GlobalSearchFab::runSearch(QString text) {
    if (text.isEmpty()) {
        m_result.reset();
        m_loading = false;
        m_query.clear();
        rebuildResults();
        return;
    }
    m_query = text;
    if (!g_hooks.ecommerceAvailable()) {
        m_loading = false;
        m_result.reset();
        rebuildResults();
        return;
    }
    m_loading = true;
    rebuildResults();
    ensureClassificationsLoaded();
    [](QPointer<GlobalSearchFab> self, QString q) -> QCoro::Task<> {
        std::unique_ptr<GlobalSearchEntity> result;
        try {
            auto answer = co_await api::APICaller::instance().session().globalSearch(q);
            if (const GlobalSearchEntity* found = answer.entity())
                result = std::make_unique<GlobalSearchEntity>(*found);
        } catch (const std::exception&) {
            // Hits the reader cannot take (a list holding no records): shown as no backend hits.
        }
        // A newer search started or the field was cleared meanwhile: this answer is stale.
        if (!self || q != self->m_query) co_return;
        self->m_loading = false;
        self->m_result = std::move(result);
        self->rebuildResults();
    }(QPointer<GlobalSearchFab>(this), text);
}

void GlobalSearchFab::ensureClassificationsLoaded() {
    if (!g_hooks.classificationsAvailable() || g_classifications || g_classificationsLoading) return;
    g_classificationsLoading = true;
    [](int generation) -> QCoro::Task<> {
        auto answer = co_await api::APICaller::instance().classifications().getClassifications();
        if (generation != g_classificationsGeneration) co_return; // reset meanwhile: another session's list
        g_classificationsLoading = false;
        g_classifications =
            !answer.failed() && answer.entity() ? *answer.entity() : QList<ClassificationEntity>{};
    }(g_classificationsGeneration);
}

void GlobalSearchFab::rebuildResults() {
    // The mark stays on its place in the list when the answer of the backend search fills it in.
    const int marked = std::exchange(m_marked, -1);
    while (QLayoutItem* item = m_resultsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString t = m_field->text().trimmed();
    const S s = S::current();
    const QColor accent = AppTheme::palette().color1;
    if (t.isEmpty()) {
        m_resultsLayout->addStretch();
        m_resultsLayout->addWidget(greyText(s.GLOBAL_SEARCH_typeToSearch(), m_results));
        m_resultsLayout->addStretch();
        return;
    }
    const QList<SearchPage> allPages = g_hooks.pages();
    const QList<SearchPage> pages = fuzzyFilter(
        allPages, [](const SearchPage& page) { return page.title + QLatin1Char(' ') + page.altTitle; }, t);
    QList<ClassificationEntity> classifications;
    if (g_hooks.classificationsAvailable() && g_classifications)
        classifications = fuzzyFilter(
            *g_classifications,
            [](const ClassificationEntity& c) {
                return c.classificationNameEn.value_or(QString()) + QLatin1Char(' ') +
                       c.classificationNameAr.value_or(QString());
            },
            t);
    const GlobalSearchEntity empty;
    const GlobalSearchEntity& r = m_result ? *m_result : empty;
    const bool backendHits = m_result && (!r.products.isEmpty() || !r.orders.isEmpty() ||
                                          !r.customers.isEmpty() || !r.discounts.isEmpty());

    auto header = [&](const QString& title, std::optional<QString> listTitle) {
        auto* row = new QWidget(m_results);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(look::searchRowPaddingX, look::searchHeaderRowPaddingTop,
                                 look::searchRowPaddingX, 0);
        auto* label = new QLabel(title.toUpper(), row);
        QFont font = look::searchGroupFont();
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        line->addWidget(label, 1);
        if (listTitle) {
            auto* seeAll =
                new QLabel(QStringLiteral("<a href=\"#\" style=\"color:%1; text-decoration:none\">%2</a>")
                               .arg(accent.name(), s.GLOBAL_SEARCH_seeAll().toHtmlEscaped()),
                           row);
            seeAll->setObjectName(QStringLiteral("seeAll"));
            connect(seeAll, &QLabel::linkActivated, this, [this, t = *listTitle] { openListForType(t); });
            line->addWidget(seeAll);
        }
        m_resultsLayout->addWidget(row);
    };
    auto add = [&](IconGlyph glyph, QColor color, const QString& title, const QString& subtitle,
                   std::function<void()> onClick) {
        m_resultsLayout->addWidget(
            new ResultRow(glyph, color, title, subtitle, std::move(onClick), m_results));
    };

    if (pages.isEmpty() && classifications.isEmpty() && !backendHits && !m_loading) {
        m_resultsLayout->addWidget(greyText(s.GLOBAL_SEARCH_noResults(), m_results));
    } else {
        if (!pages.isEmpty()) {
            header(s.GLOBAL_SEARCH_pages(), std::nullopt);
            for (const SearchPage& page : pages)
                add(page.icon, accent, page.title, {}, [this, page] { openPage(page); });
        }
        if (m_loading && !backendHits) {
            auto* waiting = greyText(QStringLiteral("…"), m_results);
            waiting->setObjectName(QStringLiteral("searchProgress"));
            m_resultsLayout->addWidget(waiting);
        }
        const QString idText = QStringLiteral("#%1");
        if (!r.products.isEmpty()) {
            header(s.GLOBAL_SEARCH_products(), s.UPDATEAPP_products());
            for (const auto& p : r.products)
                add(kCube, accent, p.localizedName(), idText.arg(p.id), [this, id = p.id] {
                    openRecord(QStringLiteral("products"), QStringLiteral("/products/:id/edit"), id);
                });
        }
        if (!r.orders.isEmpty()) {
            header(s.GLOBAL_SEARCH_orders(), s.TABS_activeOrders());
            for (const auto& o : r.orders)
                add(kCart, accent, idText.arg(o.id),
                    joinNonEmpty({o.customerName.value_or(QString()), o.localizedState()}),
                    [this, id = o.id] {
                        openRecord(QStringLiteral("orders"), QStringLiteral("/orders/:id"), id);
                    });
        }
        if (!r.customers.isEmpty()) {
            header(s.GLOBAL_SEARCH_customers(), s.TABS_customersList());
            for (const auto& c : r.customers) {
                const QString name = c.displayName();
                // There is no page of one customer: a hit opens the customers list.
                add(c.isCompany ? kBuilding : kPerson, accent, name.isEmpty() ? idText.arg(c.id) : name,
                    // The number and the address keep their own order in an Arabic line ("+968…").
                    joinNonEmpty({l10n::isolate(c.phoneNumber.value_or(QString()), Qt::LeftToRight),
                                  l10n::isolate(c.email.value_or(QString()), Qt::LeftToRight)}),
                    [this, list = s.TABS_customersList()] { openListForType(list); });
            }
        }
        if (!classifications.isEmpty()) {
            header(s.GLOBAL_SEARCH_classifications(), s.UPDATEAPP_classifications());
            for (const auto& c : classifications) {
                const GlobalSearchClassification hit = GlobalSearchClassification::fromClassification(c);
                add(kTree, accent, hit.localizedName(), {}, [this, id = hit.id] {
                    openRecord(QStringLiteral("classifications"), QStringLiteral("/classifications/:id/edit"),
                               id, true);
                });
            }
        }
        if (!r.discounts.isEmpty()) {
            header(s.GLOBAL_SEARCH_discounts(), s.UPDATEAPP_discounts());
            for (const auto& d : r.discounts) {
                const IconGlyph glyph = d.isAffiliate ? kLink : d.isCoupon ? kTicket : kPercent;
                const QColor color = d.isAffiliate ? look::searchAffiliate
                                     : d.isCoupon  ? look::searchCoupon
                                                   : accent;
                const QString name = d.name.value_or(QString());
                const QString title = !name.isEmpty() ? name
                                      : d.couponCode  ? *d.couponCode
                                                      : idText.arg(d.id);
                const QString code = d.couponCode.value_or(QString());
                add(glyph, color, title, d.isCoupon && !code.isEmpty() ? code : QString(), [this, id = d.id] {
                    openRecord(QStringLiteral("discounts"), QStringLiteral("/discounts/:id/edit"), id);
                });
            }
        }
    }
    // The assistant is not there yet: its card shows what it would be asked, and does nothing.
    auto* ai = new ResultRow(kSparkle, accent, QStringLiteral("Velmora AI  ·  ") + s.TABS_comingSoon(),
                             QStringLiteral("\"%1\"").arg(t), nullptr, m_results);
    ai->setObjectName(QStringLiteral("aiCard"));
    ai->setWindowOpacity(look::searchAiOpacity);
    ai->setEnabled(false);
    m_resultsLayout->addWidget(ai);
    m_resultsLayout->addStretch();
    if (marked >= 0) markRow(marked);
}

QStringList GlobalSearchFab::shownTexts() const {
    QStringList texts;
    for (int k = 0; k < m_resultsLayout->count(); ++k) {
        QWidget* widget = m_resultsLayout->itemAt(k)->widget();
        if (!widget) continue;
        for (QLabel* label : widget->findChildren<QLabel*>())
            if (label->objectName() != QLatin1String("seeAll")) texts.append(label->text());
        if (auto* label = qobject_cast<QLabel*>(widget)) texts.append(label->text());
    }
    return texts;
}

void GlobalSearchFab::openRecord(const QString& pageId, const QString& route, qint64 id,
                                 bool resetsClassifications) {
    collapse();
    std::function<void()> closed;
    if (resetsClassifications) closed = [] { GlobalSearchOverlay::resetClassifications(); };
    g_hooks.openRecord(pageId, route, id, std::move(closed));
}

void GlobalSearchFab::openPage(const SearchPage& page) {
    collapse();
    g_hooks.openPage(page);
}

void GlobalSearchFab::openListForType(const QString& title) {
    for (const SearchPage& page : g_hooks.pages())
        if (page.title == title) return openPage(page);
}

void GlobalSearchFab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_expanded || m_hovered ? 1.0 : look::searchButtonIdleOpacity);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, look::searchButtonFrom);
    gradient.setColorAt(1, look::searchButtonTo);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(rect());
    paintIcon(painter, rect(), m_expanded ? kClose : kSearch, look::searchGlyphSize, look::white);
}

void GlobalSearchFab::mousePressEvent(QMouseEvent* event) {
    m_pressAt = event->globalPosition();
    m_dragDistance = 0;
}

void GlobalSearchFab::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressAt) return;
    const QPointF step = event->globalPosition() - *m_pressAt;
    m_pressAt = event->globalPosition();
    m_dragDistance += std::hypot(step.x(), step.y());
    if (m_dragDistance >= look::searchClickDistance) m_placedByHand = true;
    moveTo(m_corner + step);
}

void GlobalSearchFab::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressAt) return;
    mouseMoveEvent(event);
    m_pressAt.reset();
    // A short pointer path is a click, not a drag.
    if (m_dragDistance < look::searchClickDistance) toggleExpanded();
}

void GlobalSearchFab::enterEvent(QEnterEvent*) {
    m_hovered = true;
    update();
}

void GlobalSearchFab::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}

int GlobalSearchFab::choosableRows() const {
    return int(choosableRowsOf(m_resultsLayout).size());
}

void GlobalSearchFab::markRow(int index) {
    const QList<ResultRow*> rows = choosableRowsOf(m_resultsLayout);
    m_marked = rows.isEmpty() ? -1 : std::clamp(index, 0, int(rows.size()) - 1);
    for (int k = 0; k < rows.size(); ++k)
        rows[k]->setMarked(k == m_marked);
    if (m_marked < 0) return;
    for (QWidget* w = rows[m_marked]->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(rows[m_marked], 0, look::searchResultsPadding);
            break;
        }
}

bool GlobalSearchFab::answerKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
        markRow(m_marked + 1);
        return true;
    case Qt::Key_Up:
        markRow(std::max(0, m_marked - 1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QList<ResultRow*> rows = choosableRowsOf(m_resultsLayout);
        if (m_marked >= 0 && m_marked < rows.size()) rows[m_marked]->activate();
        return true;
    }
    case Qt::Key_Escape: {
        const QPointer<QWidget> back = m_focusBefore;
        collapse();
        if (back && back->isVisible()) back->setFocus(Qt::OtherFocusReason);
        return true;
    }
    default:
        return false;
    }
}

bool GlobalSearchFab::coveredFrame() const {
    for (const AlertDialog* dialog : m_window->findChildren<AlertDialog*>(Qt::FindDirectChildrenOnly))
        if (dialog->isVisible()) return true;
    const Router* router = Router::root();
    const RoutePage* top = router && router->window() == m_window ? router->currentPage() : nullptr;
    if (!top) return false;
    // A page of the dashboard frame shows the frame; a page without one covers the whole window, and so
    // does a page that shows a part of its own over the window in place of its frame (a chat alone).
    QList<MainPage*> frames = top->findChildren<MainPage*>();
    frames.removeIf([top](const MainPage* frame) { return !frame->isVisibleTo(top); });
    if (frames.isEmpty()) return true;
    return std::any_of(frames.begin(), frames.end(),
                       [](const MainPage* frame) { return frame->drawerOpen(); });
}

void GlobalSearchFab::refreshVisibility() {
    const bool covered = coveredFrame();
    if (covered == isHidden()) return;
    if (covered) {
        collapse();
        hide();
        return;
    }
    show();
    raise();
    followDock();
}

bool GlobalSearchFab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress && answerKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_window &&
        (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildRemoved)) {
        // A dialog is polished as it is shown over the window; it says when it closes.
        if (auto* dialog = qobject_cast<AlertDialog*>(static_cast<QChildEvent*>(event)->child()))
            connect(dialog, &AlertDialog::closed, this, &GlobalSearchFab::refreshVisibility,
                    Qt::UniqueConnection);
        QTimer::singleShot(0, this, [this] { refreshVisibility(); });
    }
    if (watched == m_window && event->type() == QEvent::Resize) {
        moveTo(m_corner);
        // After the frame has laid itself out for the new size.
        QTimer::singleShot(0, this, [this] { followDock(); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora

#include "moc_global_search_overlay.cpp"
