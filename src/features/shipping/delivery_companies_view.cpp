#include "features/shipping/delivery_companies_view.h"

#include "api/api_caller.h"
#include "api/shipping_endpoints.h"
#include "features/media/table_image.h"
#include "features/shipping/shipping_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/router.h"
#include "navigation/screen_catalog.h"
#include "net/row_pictures.h"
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

constexpr int kIdColumn = 0;
constexpr int kLogoColumn = 2;
constexpr int kActiveColumn = 3;
constexpr int kActionsColumn = 4;
constexpr IconGlyph companiesGlyph = solidIcon(0xF4DE); // truck-ramp-box, as the menu entry
constexpr IconGlyph editGlyph = solidIcon(0xF044);      // pen-to-square
constexpr IconGlyph calculatorGlyph = solidIcon(0xF1EC);
const QList<int> kCardFlex{3, 2, 3};
constexpr int kCardActionsPosition = 2;

qint64 companyId(const MerchantDeliveryCompanyEntity& company) {
    return company.deliveryCompany ? company.deliveryCompany->id.value_or(0) : 0;
}

QWidget* centred(QWidget* child) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(child);
    row->addStretch(1);
    return box;
}

} // namespace delivery_companies

using namespace delivery_companies;

QList<RecordColumn<MerchantDeliveryCompanyEntity>> deliveryCompanyColumns() {
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell =
             [](const MerchantDeliveryCompanyEntity& c) {
                 return c.deliveryCompanyID ? QString::number(*c.deliveryCompanyID) : QString();
             },
         .alignment = centre},
        {.header = [] { return S::current().DELIVERY_COMPANIES_companyName(); },
         .cell =
             [](const MerchantDeliveryCompanyEntity& c) {
                 const DeliveryCompanyEntity company = c.deliveryCompany.value_or(DeliveryCompanyEntity{});
                 return company.companyNameEn.value_or(QString()) + u'\n' +
                        company.companyNameAr.value_or(QString());
             },
         .alignment = centre},
        {.header = [] { return S::current().DELIVERY_COMPANIES_companyLogo(); },
         .cell = [](const MerchantDeliveryCompanyEntity&) { return QString(); },
         .alignment = centre},
        {.header = [] { return S::current().active(); },
         .cell = [](const MerchantDeliveryCompanyEntity&) { return QString(); },
         .alignment = centre},
        {.header = [] { return S::current().actions(); },
         .cell = [](const MerchantDeliveryCompanyEntity&) { return QString(); },
         .alignment = centre},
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

DeliveryCompaniesModel::DeliveryCompaniesModel(QObject* parent)
    : RecordTableModel<MerchantDeliveryCompanyEntity>(deliveryCompanyColumns(), parent)
    , m_pictures(new net::RowPictures(
          media::tableImageDecodeWidth(qApp->devicePixelRatio(), look::shipLogoWidth),
          [this] {
              for (int row = 0; row < rows().size(); ++row)
                  emit dataChanged(index(row, kLogoColumn), index(row, kLogoColumn));
          },
          this)) {}

QVariant DeliveryCompaniesModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && index.row() < rows().size() && role == Qt::DecorationRole) {
        const MerchantDeliveryCompanyEntity& company = rows()[index.row()];
        // The cards draw the logo and the mark from the model; the table puts widgets over the cells.
        if (index.column() == kLogoColumn)
            return m_pictures->decoration(companyLogo(company), missingPictureImage());
        if (index.column() == kActiveColumn)
            return iconPixmap(company.isEnabled.value_or(false) ? icons::check : icons::xmark,
                              look::shipTraceIcon,
                              company.isEnabled.value_or(false) ? look::shipGreen : look::shipRed);
    }
    return RecordTableModel<MerchantDeliveryCompanyEntity>::data(index, role);
}

DeliveryCompaniesView::DeliveryCompaniesView(QWidget* parent)
    : QWidget(parent)
    , m_model(new DeliveryCompaniesModel(this)) {
    setObjectName(QStringLiteral("deliveryCompanies"));
    m_table = new ResponsiveTable(m_model, {1, 2, kActionsColumn},
                                  {.flexValues = kCardFlex, .rowHeight = look::shipCompanyCardHeight});
    QTableView* view = m_table->table();
    view->verticalHeader()->setDefaultSectionSize(look::shipCompanyRowHeight);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(kIdColumn, QHeaderView::Fixed);
    header->resizeSection(kIdColumn, look::shipIdColumnWidth);
    header->setSectionResizeMode(kActionsColumn, QHeaderView::Fixed);
    header->resizeSection(kActionsColumn, look::shipCompanyActionsWidth);
    m_frame = new TitleWidget(m_table, false, S::current().TABS_deliveryCompanies(),
                              {.loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    l10n::onLanguageChanged(this, [this] {
        m_frame->titleLabel()->setText(S::current().TABS_deliveryCompanies());
        placeWidgets();
    });
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> DeliveryCompaniesView::load() {
    QPointer<DeliveryCompaniesView> self(this);
    const auto answer = co_await api::APICaller::instance().shipping().getMerchantDeliveryCompanies();
    if (!self) co_return;
    m_answered = true;
    m_frame->setLoading(false);
    // The rows stay until an answer comes; a failed load shows none.
    m_rows = !answer.failed() && answer.entity() ? *answer.entity() : QList<MerchantDeliveryCompanyEntity>{};
    m_model->setRows(m_rows);
    placeWidgets();
}

QWidget* DeliveryCompaniesView::rowActions(int row) {
    const S s = S::current();
    const MerchantDeliveryCompanyEntity& company = m_rows[row];
    const qint64 id = companyId(company);
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("rowActions"));
    auto* line = new QHBoxLayout(actions);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::shipSmallGap);
    line->addStretch(1);
    auto* edit = new ActionButton(AppTheme::dashEditButtonColor, editGlyph, [this, row] { openAramex(row); },
                                  {.title = s.edit(), .isEnabled = id != 1});
    edit->setObjectName(QStringLiteral("edit"));
    line->addWidget(edit);
    if (id == kAramexCompany) {
        auto* calculator =
            new ActionButton(&DashboardPalette::color1, calculatorGlyph, [this] { openCalculator(); },
                             {.title = s.ARAMEXCALC_aramexPriceCalculator()});
        calculator->setObjectName(QStringLiteral("calculator"));
        line->addWidget(calculator);
    } else {
        line->addSpacing(look::actionButtonSize); // the switch stays in line with the Aramex row's
    }
    const bool enabled = company.isEnabled.value_or(false);
    auto* toggle = new ActionButton(
        enabled ? AppTheme::dashDisableButtonColor : AppTheme::dashEnableButtonColor,
        enabled ? AppTheme::dashDisableIcon : AppTheme::dashEnableIcon,
        [this, row] { QCoro::connect(confirmSwitch(row), this, [] {}); },
        {.title = enabled ? s.disable() : s.enable(), .isEnabled = canSwitch(company), .requiresEdit = true});
    toggle->setObjectName(QStringLiteral("switch"));
    line->addWidget(toggle);
    line->addStretch(1);
    return actions;
}

void DeliveryCompaniesView::placeWidgets() {
    QTableView* view = m_table->table();
    for (int row = 0; row < m_rows.size(); ++row) {
        const MerchantDeliveryCompanyEntity& company = m_rows[row];
        const QString logo = companyLogo(company);
        view->setIndexWidget(
            m_model->index(row, kLogoColumn),
            centred(new media::TableImage(logo.isEmpty() ? std::nullopt : std::optional<QString>(logo),
                                          companyId(company), QStringLiteral("deliveryCompany"),
                                          look::shipLogoWidth)));
        view->setIndexWidget(
            m_model->index(row, kActiveColumn),
            centred(new ActiveIcon(company.isEnabled.value_or(false), look::shipActiveIconSize)));
        view->setIndexWidget(m_model->index(row, kActionsColumn), rowActions(row));
        m_table->cards()->setIndexWidget(m_model->index(row, 0),
                                         new CardCellWidget(rowActions(row), kCardFlex, kCardActionsPosition,
                                                            look::shipCompanyCardHeight));
    }
}

QCoro::Task<> DeliveryCompaniesView::confirmSwitch(int row) {
    if (row < 0 || row >= m_rows.size()) co_return;
    QPointer<DeliveryCompaniesView> self(this);
    const MerchantDeliveryCompanyEntity company = m_rows[row];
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
    if (row < 0 || row >= m_rows.size() || companyId(m_rows[row]) != kAramexCompany) return;
    Router* router = Router::root();
    if (!router) return;
    RoutePage* page = router->pushBuilt(ScreenCatalog::create(
        {.screen = QStringLiteral("AramexActivateView"),
         .entity = QVariant::fromValue(m_rows[row].deliveryCompany.value_or(DeliveryCompanyEntity{}))}));
    // An activation made there shows here when the page closes.
    if (page) connect(page, &RoutePage::closed, this, [this] { QCoro::connect(load(), this, [] {}); });
}

void DeliveryCompaniesView::openCalculator() {
    if (Router* router = Router::root())
        router->pushBuilt(ScreenCatalog::create({.screen = QStringLiteral("AramexPriceCalculatorView")}));
}

} // namespace velmora::shipping

#include "moc_delivery_companies_view.cpp"
