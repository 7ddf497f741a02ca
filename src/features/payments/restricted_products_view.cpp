#include "features/payments/restricted_products_view.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "api/payment_endpoints.h"
#include "api/product_endpoints.h"
#include "api/product_page.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/payments/payments_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "navigation/router.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/pagination.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/window_watch.h"
#include "ui/wrap_layout.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::payments {
namespace restricted_products {

constexpr IconGlyph kSearchIcon = solidIcon(0xF002);
constexpr auto kScrollKey = "restricted_payment_products_table";

// Where the page's table was scrolled to, kept while the program runs.
QHash<QString, int>& keptScrolls() {
    static QHash<QString, int> kept;
    return kept;
}

QCoro::Task<ListAnswer<ProductEntity>> loadProducts(ListRequest<RestrictedProductsFilter> r) {
    api::ProductPageRequest request;
    request.pageIndex = r.pageIndex;
    request.pageSize = r.pageSize;
    request.classificationID = r.filter.classificationId;
    request.search = r.search.trimmed();
    request.showInactive = r.filter.showInactive;
    request.showZeros = true;
    const auto response = co_await api::APICaller::instance().products().getProductsForDashboard(request);
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<ProductEntity>{};
}

bool english() {
    return SessionFacts::currentLocale() == QLatin1String("en");
}

QString firstPhoto(const ProductEntity& product) {
    return product.productPhotoDTOs && !product.productPhotoDTOs->isEmpty()
               ? product.productPhotoDTOs->first().imageURLString.value_or(QString())
               : QString();
}

QList<RecordColumn<ProductEntity>> columns(const QList<MerchantPaymentMeanEntity>& means) {
    QList<RecordColumn<ProductEntity>> list{
        {.header = [] { return S::current().id(); },
         .cell = [](const ProductEntity& p) { return p.id ? QString::number(*p.id) : QString(); },
         .alignment = Qt::AlignCenter,
         .width = {.fixed = look::restrictedIdWidth}},
        {.header = [] { return S::current().PRODUCTSVIEW_image(); },
         .width = {.fixed = look::restrictedImageWidth},
         .picture = {.address = [](const ProductEntity& p) { return std::optional<QString>(firstPhoto(p)); },
                     .width = look::restrictedImageWidth}},
        {.header = [] { return S::current().PRODUCTSVIEW_productName(); },
         .cell =
             [](const ProductEntity& p) { return StoreLanguages::joined(p.productNameEn, p.productNameAr); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 4}},
        {.header = [] { return S::current().PRODUCTSVIEW_price(); },
         .cell =
             [](const ProductEntity& p) {
                 return restrictedProductPrice(p, session::signedIn().storeUsesVat,
                                               SessionFacts::storeCurrencyCode(),
                                               SessionFacts::storeCurrencyDecimals());
             },
         .alignment = Qt::AlignCenter,
         .width = {.fixed = look::restrictedPriceWidth}},
    };
    for (const MerchantPaymentMeanEntity& mean : means)
        list.append({.header = [mean] { return restrictedMeanColumnLabel(mean, english()); },
                     .alignment = Qt::AlignCenter,
                     .width = {.share = 2}});
    return list;
}

// Outlined in the third theme colour on the window's ground; the chosen one filled with it, its text white.
ChipStyle restrictedChipStyle() {
    const QFont font = look::interfaceFont();
    return {.font = font,
            .paddingX = look::restrictedChipPaddingX,
            .paddingY = std::max(0, (look::restrictedChipHeight - QFontMetrics(font).height()) / 2),
            .radius = look::restrictedChipRadius,
            .fill = AppTheme::dashWindowBackground,
            .border = &DashboardPalette::color3,
            .text = &DashboardPalette::color3,
            .checkedAccent = &DashboardPalette::color3,
            .checkedAlpha = 255,
            .checkedText = ThemeColor(look::white)};
}

// The information mark and the explanation, in small grey; `text` is the label that takes the words. The
// explanation asks for its whole line and wraps only where the row has less room.
QWidget* infoLine(FitTextLabel*& text) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QLabel(line);
    mark->setPixmap(iconPixmap(icons::circleInfo, look::restrictedInfoIconSize, look::greyText));
    row->addWidget(mark, 0, Qt::AlignVCenter);
    text = new FitTextLabel(QString(), line);
    text->setMaxLines(0);
    text->setFont(look::restrictedInfoFont());
    text->setMinimumFontSize(fontSize(look::restrictedInfoFont()));
    text->setColor(look::greyText);
    row->addWidget(text, 1);
    return line;
}

// The scroll area the page scrolls as one (the table is as tall as its rows).
QScrollArea* pageScroll(ListPage* page) {
    QScrollArea* found = nullptr;
    for (QScrollArea* area : page->frame()->findChildren<QScrollArea*>())
        if (area->widget() && area->widget()->isAncestorOf(page->table()) &&
            (!found || found->isAncestorOf(area)))
            found = area;
    return found;
}

} // namespace restricted_products

RestrictedPaymentProductsView::RestrictedPaymentProductsView(QWidget* parent)
    : QWidget(parent)
    , m_list(&restricted_products::loadProducts,
             {.clearOnFailure = true, .searchDelayMs = look::restrictedSearchPause}) {
    m_list.paging.pageSize = 10;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_noMeans = new QLabel;
    m_noMeans->setAlignment(Qt::AlignCenter);
    m_noMeans->setWordWrap(true);
    m_noMeans->setFont(look::listEmptyFont());
    m_noMeans->setTextFormat(Qt::PlainText);
    m_noMeans->hide();
    m_waiting = new TitleWidget(m_noMeans, true, S::current().RESTRICTEDPAYMENTPRODUCTS_title(),
                                {.loadingBoolToCheck = true}, this);
    m_waiting->setLoading(true);
    outer->addWidget(m_waiting);
    // Once the page is built, the list page runs retranslate() on a change of language itself.
    l10n::onLanguageChanged(this, [this] {
        if (!m_page) retranslate();
    });
    QCoro::connect(getData(), this, [] {});
}

RestrictedPaymentProductsView::~RestrictedPaymentProductsView() {
    if (!m_page) return;
    if (QScrollArea* scroll = restricted_products::pageScroll(m_page))
        restricted_products::keptScrolls().insert(QLatin1String(restricted_products::kScrollKey),
                                                  scroll->verticalScrollBar()->value());
}

TitleWidget* RestrictedPaymentProductsView::frame() const {
    return m_page ? m_page->frame() : m_waiting;
}

QCoro::Task<> RestrictedPaymentProductsView::getData() {
    QPointer<RestrictedPaymentProductsView> self(this);
    api::APICaller& api = api::APICaller::instance();
    auto means = api.payments().getMerchantPaymentMeans({.restrictedOnly = true});
    auto classifications = api.classifications().getClassifications();
    const auto meansAnswer = co_await means;
    const auto classificationsAnswer = co_await classifications;
    if (!self) co_return;
    if (!meansAnswer.failed() && meansAnswer.entity()) m_means = *meansAnswer.entity();
    if (!classificationsAnswer.failed() && classificationsAnswer.entity())
        m_classifications = *classificationsAnswer.entity();
    m_opened = true;
    if (m_means.isEmpty()) {
        // Nothing to decide: only the way to restrict a method, and no products asked for.
        m_waiting->setLoading(false);
        m_noMeans->show();
        retranslate();
        co_return;
    }
    buildPage();
    m_page->reload();
}

void RestrictedPaymentProductsView::buildPage() {
    using namespace restricted_products;
    const S s = S::current();
    m_model = new RecordTableModel<ProductEntity>(columns(m_means), this);

    m_topInfo = infoLine(m_topInfoText);
    auto* filters = new QWidget;
    auto* column = new QVBoxLayout(filters);
    column->setContentsMargins(0, 0, 0, look::restrictedBodyGap);
    column->setSpacing(look::restrictedBodyGap);
    m_bodyInfo = infoLine(m_bodyInfoText);
    column->addWidget(m_bodyInfo);
    m_chipBox = new QWidget(filters);
    new WrapLayout(m_chipBox, look::restrictedChipGap, look::restrictedChipGap);
    column->addWidget(m_chipBox);
    m_search = new CustomTextField({.hint = s.PRODUCTSVIEW_searchProductByNameBrandDescriptionOrPrice(),
                                    .icon = kSearchIcon,
                                    .onChanged = [this](const QString& text) { m_list.setSearch(text); }},
                                   filters);
    m_search->setObjectName(QStringLiteral("search"));
    m_inactive = new CustomSwitch(
        [this](bool on) {
            RestrictedProductsFilter filter = m_list.filter();
            filter.showInactive = on;
            m_list.setFilter(filter);
        },
        true, {.title = s.PRODUCTSVIEW_showInactive(), .background = look::restrictedInactiveGround},
        filters);
    m_inactive->setObjectName(QStringLiteral("showInactive"));
    auto* searchRow = new OrientRowColumn({m_search, m_inactive}, false, filters);
    searchRow->box()->setStretch(0, 1);
    column->addWidget(searchRow);

    m_bottom = new QWidget;
    m_pagination = new PaginationButtons([this]() -> QCoro::Task<> { return m_list.reload(); }, m_list.paging,
                                         0, m_bottom);
    m_save = new SubmitButton(
        QString(), [this] { QCoro::connect(saveAll(), this, [] {}); }, true,
        ThemeColor(&DashboardPalette::color3), m_bottom);
    m_save->setObjectName(QStringLiteral("saveChanges"));

    m_host = new QWidget(this);
    m_page = new ListPage(
        m_host, m_list, m_model,
        {.title = [] { return S::current().RESTRICTEDPAYMENTPRODUCTS_title(); },
         .empty =
             [] {
                 return S::current().PRODUCTSVIEW_youDontHaveProductsYetInThisClassificationPleaseCreate();
             },
         .titleButtons = {m_topInfo},
         .filterRow = filters,
         .cardColumns = {kRestrictedImage, kRestrictedName, kRestrictedPrice},
         .card = {.flexValues = {2, 4, 2},
                  .mobileColumnSpacing = look::restrictedCardGap,
                  .rowHeight = look::restrictedCardHeight},
         .rowHeight = look::restrictedRowHeight,
         .headingHeight = look::restrictedHeadingHeight,
         .fitRows = true,
         .busyOverRows = true,
         .back = true,
         .bottom = m_bottom,
         .retranslate = [this] { retranslate(); },
         .redraw = [this] { redraw(); }});
    m_page->table()->table()->horizontalHeader()->setFont(look::restrictedHeadingFont());
    // The switches stand over the cells of their columns; a card shows them when it is opened. Both
    // are placed again with every new page of rows (after the page's own widgets).
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { placeCardSwitches(); });

    layout()->removeWidget(m_waiting);
    m_waiting->deleteLater();
    m_waiting = nullptr;
    m_noMeans = nullptr;
    layout()->addWidget(m_host);
    // The page's own frame, made after the page was opened, closes it with its back arrow too.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* route = qobject_cast<RoutePage*>(w)) {
            route->adoptFrames();
            break;
        }
    showChips();
}

QWidget* RestrictedPaymentProductsView::meanSwitchFor(const ProductEntity& product, int meanIndex) {
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    const qint64 id = product.id.value_or(0);
    auto* toggle = new CustomSwitch(
        [this, id, meanIndex](bool value) {
            for (int row = 0; row < m_list.rows().size(); ++row)
                if (m_list.rows()[row].id == id) togglePending(row, meanIndex, value);
        },
        isAllowed(product, m_means[meanIndex], m_pending), {.enable = !readOnly, .shadowEnabled = false});
    toggle->setObjectName(QStringLiteral("mean_%1").arg(meanIndex));
    toggle->setFixedWidth(look::restrictedSwitchWidth);
    toggle->setAccessibleName(restrictedMeanColumnLabel(m_means[meanIndex], restricted_products::english()));
    if (readOnly) toggle->setToolTip(S::current().PERMISSION_denied());
    return toggle;
}

void RestrictedPaymentProductsView::placeCardSwitches() {
    QTableView* view = m_page->table()->table();
    const QList<ProductEntity>& shown = m_model->rows();
    for (int row = 0; row < shown.size(); ++row) {
        QList<std::pair<int, QWidget*>> onCard;
        for (int mean = 0; mean < m_means.size(); ++mean) {
            view->setIndexWidget(m_model->index(row, kRestrictedFirstMean + mean),
                                 centredCell(meanSwitchFor(shown[row], mean)));
            onCard.append({kRestrictedFirstMean + mean, meanSwitchFor(shown[row], mean)});
        }
        m_page->table()->cards()->setIndexWidget(m_model->index(row, 0),
                                                 new CardDetailWidgets(m_page->table(), row, onCard));
    }
    if (!m_scrollRestored && !shown.isEmpty()) {
        // The first page shown goes back to where the page was left before.
        m_scrollRestored = true;
        const QString key = QLatin1String(restricted_products::kScrollKey);
        if (QScrollArea* scroll = restricted_products::pageScroll(m_page);
            scroll && restricted_products::keptScrolls().contains(key)) {
            const int kept = restricted_products::keptScrolls().value(key);
            QMetaObject::invokeMethod(
                scroll, [scroll, kept] { scroll->verticalScrollBar()->setValue(kept); },
                Qt::QueuedConnection);
        }
    }
}

CustomSwitch* RestrictedPaymentProductsView::meanSwitch(int row, int meanIndex) const {
    if (!m_page) return nullptr;
    QWidget* cell =
        m_page->table()->table()->indexWidget(m_model->index(row, kRestrictedFirstMean + meanIndex));
    return cell ? cell->findChild<CustomSwitch*>(QStringLiteral("mean_%1").arg(meanIndex)) : nullptr;
}

void RestrictedPaymentProductsView::togglePending(int row, int meanIndex, bool value) {
    if (PageAccess::currentPageIsReadOnly() || row < 0 || row >= m_list.rows().size() || meanIndex < 0 ||
        meanIndex >= m_means.size())
        return;
    payments::togglePending(m_pending, m_list.rows()[row], m_means[meanIndex], value);
    // The row's other form (table or card) shows the same.
    const QString name = QStringLiteral("mean_%1").arg(meanIndex);
    const bool shown = isAllowed(m_list.rows()[row], m_means[meanIndex], m_pending);
    const QModelIndex first = m_model->index(row, 0);
    for (QWidget* holder :
         {m_page->table()->table()->indexWidget(m_model->index(row, kRestrictedFirstMean + meanIndex)),
          m_page->table()->cards()->indexWidget(first)})
        if (holder)
            for (CustomSwitch* toggle : holder->findChildren<CustomSwitch*>(name))
                if (toggle->value() != shown) toggle->setValue(shown);
    redraw();
}

void RestrictedPaymentProductsView::chooseClassification(std::optional<qint64> id) {
    if (!m_page || id == m_list.filter().classificationId) return;
    {
        // Clearing the search by a chip starts no load of its own.
        const QSignalBlocker quiet(m_search->input());
        m_search->setText(QString());
    }
    RestrictedProductsFilter filter = m_list.filter();
    filter.classificationId = id;
    m_list.choose(filter);
    showChips();
}

void RestrictedPaymentProductsView::showChips() {
    for (Chip* chip : m_chips)
        chip->deleteLater();
    m_chips.clear();
    const auto add = [this](const QString& text, std::optional<qint64> id) {
        auto* chip = new Chip(text, restricted_products::restrictedChipStyle(), m_chipBox);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setCheckable(true);
        chip->setChecked(id == m_list.filter().classificationId);
        connect(chip, &Chip::clicked, this, [this, chip, id] {
            chip->setChecked(id == m_list.filter().classificationId); // the filter decides what is chosen
            chooseClassification(id);
        });
        m_chipBox->layout()->addWidget(chip);
        chip->show();
        m_chips << chip;
    };
    add(S::current().QUANTITIES_VIEW_all(), std::nullopt);
    for (const ClassificationEntity& classification : m_classifications)
        if (classification.id) add(classification.localizedClassificationName(), classification.id);
}

void RestrictedPaymentProductsView::redraw() {
    if (!m_page) return;
    const bool wide = isLandscape(this);
    m_topInfo->setVisible(wide);
    m_bodyInfo->setVisible(!wide);
    m_pagination->refresh(int(m_list.rows().size()));
    const int pending = pendingCount(m_pending);
    m_save->setVisible(pending > 0);
    const QString text =
        S::current().RESTRICTEDPAYMENTPRODUCTS_saveChanges() + QStringLiteral(" (%1)").arg(pending);
    m_save->setText(text);
    m_save->label()->setText(text);
    // Wide, the button ends the paging bar; narrow, it spans the width under it.
    if (m_barWide == wide) {
        m_save->refresh();
        return;
    }
    m_barWide = wide;
    delete m_bottom->layout();
    QBoxLayout* bar = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(m_bottom))
                           : static_cast<QBoxLayout*>(new QVBoxLayout(m_bottom));
    bar->setContentsMargins(0, 0, 0, 0);
    if (wide) {
        bar->addStretch(1);
        bar->addWidget(m_pagination);
        bar->addStretch(1);
        bar->addWidget(m_save);
    } else {
        bar->addWidget(m_pagination, 0, Qt::AlignHCenter);
        bar->addWidget(m_save);
    }
    m_save->refresh();
}

void RestrictedPaymentProductsView::retranslate() {
    const S s = S::current();
    if (m_waiting) {
        m_waiting->titleLabel()->setText(s.RESTRICTEDPAYMENTPRODUCTS_title());
        if (m_noMeans) m_noMeans->setText(s.RESTRICTEDPAYMENTPRODUCTS_noRestrictedMeans());
    }
    if (!m_page) return;
    m_topInfoText->setText(s.RESTRICTEDPAYMENTPRODUCTS_explainShort());
    m_bodyInfoText->setText(s.RESTRICTEDPAYMENTPRODUCTS_explainShort());
    m_search->input()->setPlaceholderText(s.PRODUCTSVIEW_searchProductByNameBrandDescriptionOrPrice());
    if (m_inactive->title()) m_inactive->title()->setText(s.PRODUCTSVIEW_showInactive());
    m_model->rereadHeaders();
    showChips();
    placeCardSwitches();
    redraw();
}

QCoro::Task<> RestrictedPaymentProductsView::saveAll() {
    QPointer<RestrictedPaymentProductsView> self(this);
    if (PageAccess::currentPageIsReadOnly() || m_pending.isEmpty()) co_return;
    const PendingRestrictions sent = m_pending;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().products().setProductsRestrictedPaymentMeans(
        restrictionItems(sent));
    if (!self) co_return;
    hold.release();
    if (answer.failed()) co_return; // the changes and the button stay for another try
    applySavedRestrictions(m_list.rows(), sent);
    m_pending.clear();
    toastSuccessShow(S::current().savedSuccessfully());
    emit m_list.changed();
}

} // namespace velmora::payments

#include "moc_restricted_products_view.cpp"
