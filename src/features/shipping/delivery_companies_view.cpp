#include "features/shipping/delivery_companies_view.h"

#include "api/api_caller.h"
#include "api/shipping_endpoints.h"
#include "features/shipping/shipping_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "session/signed_in_session.h"
#include "ui/active_icon.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::shipping {

namespace delivery_companies {

constexpr int kActionsColumn = 4;
constexpr IconGlyph companiesGlyph = solidIcon(0xF4DE); // truck-ramp-box, as the menu entry
constexpr IconGlyph editGlyph = solidIcon(0xF044);      // pen-to-square
constexpr IconGlyph calculatorGlyph = solidIcon(0xF1EC);
const QList<int> kCardFlex{3, 2, 3};

qint64 companyId(const MerchantDeliveryCompanyEntity& company) {
    return company.deliveryCompany ? company.deliveryCompany->id.value_or(0) : 0;
}

} // namespace delivery_companies

using namespace delivery_companies;

QList<RecordColumn<MerchantDeliveryCompanyEntity>> deliveryCompanyColumns() {
    using M = MerchantDeliveryCompanyEntity;
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell =
             [](const M& c) {
                 return c.deliveryCompanyID ? QString::number(*c.deliveryCompanyID) : QString();
             },
         .alignment = centre,
         .width = {.fixed = look::shipIdColumnWidth}},
        {.header = [] { return S::current().DELIVERY_COMPANIES_companyName(); },
         .cell =
             [](const M& c) {
                 const DeliveryCompanyEntity company = c.deliveryCompany.value_or(DeliveryCompanyEntity{});
                 return company.companyNameEn.value_or(QString()) + u'\n' +
                        company.companyNameAr.value_or(QString());
             },
         .alignment = centre,
         .width = {.share = 1}},
        {.header = [] { return S::current().DELIVERY_COMPANIES_companyLogo(); },
         .alignment = centre,
         .width = {.share = 1},
         .picture = {.address =
                         [](const M& c) {
                             const QString logo = companyLogo(c);
                             return logo.isEmpty() ? std::nullopt : std::optional<QString>(logo);
                         },
                     .width = look::shipLogoWidth}},
        {.header = [] { return S::current().active(); },
         .alignment = centre,
         .width = {.share = 1},
         .mark = [](const M& c) -> QWidget* {
             return new ActiveIcon(c.isEnabled.value_or(false), look::shipActiveIconSize);
         },
         // The cards draw the mark from the model.
         .cardMark = [](const M& c) -> QVariant {
             const bool enabled = c.isEnabled.value_or(false);
             return iconPixmap(enabled ? icons::check : icons::xmark, look::shipTraceIcon,
                               enabled ? look::shipGreen : look::shipRed);
         }},
        {.header = [] { return S::current().actions(); },
         .alignment = centre,
         .width = {.fixed = look::shipCompanyActionsWidth}},
    };
}

QString companyLogo(const MerchantDeliveryCompanyEntity& company) {
    if (companyId(company) == 1) {
        const auto& store = session::signedIn().currentCompany;
        return store ? store->photoURL.value_or(QString()) : QString();
    }
    return company.deliveryCompany ? company.deliveryCompany->imageURLString.value_or(QString()) : QString();
}

bool canSwitch(const MerchantDeliveryCompanyEntity& company) {
    return company.isActivated.value_or(false);
}

DeliveryCompaniesView::DeliveryCompaniesView(QWidget* parent)
    : QWidget(parent)
    , m_list(
          [](ListRequest<NoListFilter>) -> QCoro::Task<ListAnswer<MerchantDeliveryCompanyEntity>> {
              const auto answer =
                  co_await api::APICaller::instance().shipping().getMerchantDeliveryCompanies();
              if (answer.failed()) co_return {};
              co_return answer.entity() ? *answer.entity() : QList<MerchantDeliveryCompanyEntity>{};
          },
          {.clearOnFailure = true}) // a failed load shows none
    , m_model(new RecordTableModel<MerchantDeliveryCompanyEntity>(deliveryCompanyColumns(), this)) {
    setObjectName(QStringLiteral("deliveryCompanies"));
    m_page = new ListPage(this, m_list, m_model,
                          {.title = [] { return S::current().TABS_deliveryCompanies(); },
                           .cardColumns = {1, 2, kActionsColumn},
                           .card = {.flexValues = kCardFlex, .rowHeight = look::shipCompanyCardHeight},
                           .rowHeight = look::shipCompanyRowHeight,
                           .fitRows = true});
    m_page->table()->table()->setSelectionMode(QAbstractItemView::NoSelection);
    m_page->setRowActions(kActionsColumn, [this](int row) { return rowActions(row); });
    m_page->reload();
}

QCoro::Task<> DeliveryCompaniesView::load() {
    co_await m_list.reload();
}

QList<RowAction> DeliveryCompaniesView::rowActions(int row) {
    const S s = S::current();
    const MerchantDeliveryCompanyEntity& company = m_list.rows()[row];
    const qint64 id = companyId(company);
    // The store's own delivery has nothing to edit; only Aramex has the calculator.
    QList<RowAction> actions{{.name = QStringLiteral("edit"),
                              .icon = editGlyph,
                              .colour = AppTheme::dashEditButtonColor,
                              .title = s.edit(),
                              .enabled = id != 1,
                              .run = [this, row] { openAramex(row); }}};
    if (id == kAramexCompany)
        actions.append({.name = QStringLiteral("calculator"),
                        .icon = calculatorGlyph,
                        .colour = &DashboardPalette::color1,
                        .title = s.ARAMEXCALC_aramexPriceCalculator(),
                        .run = [this] { openCalculator(); }});
    const bool enabled = company.isEnabled.value_or(false);
    RowAction toggle = toggleAction(
        enabled, [this, row] { QCoro::connect(confirmSwitch(row), this, [] {}); }, s.disable(), s.enable());
    toggle.name = QStringLiteral("switch");
    toggle.enabled = canSwitch(company);
    actions.append(toggle);
    return actions;
}

QCoro::Task<> DeliveryCompaniesView::confirmSwitch(int row) {
    if (row < 0 || row >= m_list.rows().size()) co_return;
    QPointer<DeliveryCompaniesView> self(this);
    const MerchantDeliveryCompanyEntity company = m_list.rows()[row];
    const bool enabled = company.isEnabled.value_or(false);
    const S s = S::current();
    const QString message = enabled ? s.DELIVERY_COMPANIES_disableThisDeliveryCompany()
                                    : s.DELIVERY_COMPANIES_enableThisDeliveryCompany();
    const bool yes = co_await confirm(this, companiesGlyph, message, s.DELIVERY_delivery());
    if (!self || !yes || !company.deliveryCompanyID) co_return;
    co_await enableDeliveryCompany(*company.deliveryCompanyID, !enabled);
}

QCoro::Task<> DeliveryCompaniesView::enableDeliveryCompany(qint64 deliveryCompanyId, bool isEnabled) {
    QPointer<DeliveryCompaniesView> self(this);
    api::DeliveryCompanySwitch change{.deliveryCompanyId = deliveryCompanyId, .isEnabled = isEnabled};
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().shipping().updateMerchantDeliveryCompany(change);
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(isEnabled ? S::current().activatedSuccessfully()
                               : S::current().deactivatedSuccessfully());
    co_await load();
}

void DeliveryCompaniesView::openAramex(int row) {
    if (row < 0 || row >= m_list.rows().size() || companyId(m_list.rows()[row]) != kAramexCompany) return;
    Router* router = Router::root();
    if (!router) return;
    RoutePage* page = router->push(
        QStringLiteral("/settings/delivery-companies/aramex"),
        QVariant::fromValue(m_list.rows()[row].deliveryCompany.value_or(DeliveryCompanyEntity{})));
    // An activation made there shows here when the page closes.
    if (page) connect(page, &RoutePage::closed, this, [this] { QCoro::connect(load(), this, [] {}); });
}

void DeliveryCompaniesView::openCalculator() {
    if (Router* router = Router::root())
        router->push(QStringLiteral("/settings/delivery-companies/price-calculator"));
}

} // namespace velmora::shipping

#include "moc_delivery_companies_view.cpp"
