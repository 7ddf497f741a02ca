#include "features/inventory/branch_screens.h"

#include "api/api_caller.h"
#include "api/inventory_endpoints.h"
#include "api/session_endpoints.h"
#include "features/inventory/inventory_look.h"
#include "features/inventory/stock_list.h"
#include "features/media/country_city_chooser.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/push_for_result.h"
#include "navigation/router.h"
#include "ui/buttons.h"
#include "ui/country_flag.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/orient_row_column.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::inventory {

namespace branch_screens {

QCoro::Task<ListAnswer<CompanyBranchEntity>> loadBranches(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().inventory().getMerchantCompanyBranches();
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<CompanyBranchEntity>{};
}

QList<RecordColumn<CompanyBranchEntity>> branchColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const CompanyBranchEntity& b) { return b.id ? QString::number(*b.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().BRANCHES_VIEW_branchName(); },
         .cell = [](const CompanyBranchEntity& b) { return b.branchName.value_or(QString()); },
         .alignment = centred},
        // The flag stands before the name.
        {.header = [] { return S::current().BRANCHES_VIEW_country(); },
         .cell = [](const CompanyBranchEntity& b) { return branchCountryName(b); },
         .alignment = Qt::AlignLeading | Qt::AlignVCenter},
        {.header = [] { return S::current().BRANCHES_VIEW_city(); },
         .cell = [](const CompanyBranchEntity& b) { return branchCityText(b).value_or(QString()); },
         .alignment = centred},
        {.header = [] { return S::current().actions(); },
         .alignment = centred,
         .width = {.fixed = look::stockActionsWidth}},
    };
}

QLabel* sectionLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(look::stockSectionFont());
    return label;
}

} // namespace branch_screens

// ---- the list and picker -----------------------------------------------------------------------------

BranchTableModel::BranchTableModel(bool selectMode, BranchChoice* choice, QObject* parent)
    : RecordTableModel<CompanyBranchEntity>(branch_screens::branchColumns(), parent)
    , m_selectMode(selectMode)
    , m_choice(choice) {}

QVariant BranchTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows().size()) return {};
    const CompanyBranchEntity& branch = rows()[index.row()];
    if (role == Qt::DecorationRole && index.column() == kCountryColumn) {
        // An icon, not a picture: the card stands it at its own size before the name, as the table does.
        const QPixmap flag = countryFlag(branchCountryCode(branch));
        return flag.isNull() ? QVariant() : QVariant(QIcon(flag));
    }
    if (role == Qt::DecorationRole && index.column() == kCityColumn && !branchCityText(branch))
        return iconPixmap(kWarningIcon, look::branchCityWarningSize, look::branchCityWarning);
    if (role == Qt::CheckStateRole && index.column() == 0 && m_selectMode)
        return m_choice->isChosen(branch) ? Qt::Checked : Qt::Unchecked;
    return RecordTableModel<CompanyBranchEntity>::data(index, role);
}

Qt::ItemFlags BranchTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = RecordTableModel<CompanyBranchEntity>::flags(index);
    if (m_selectMode && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool BranchTableModel::setData(const QModelIndex& index, const QVariant&, int role) {
    if (!m_selectMode || role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
    choose(index.row());
    return true;
}

void BranchTableModel::choose(int row) {
    if (row < 0 || row >= rows().size()) return;
    m_choice->choose(rows()[row]);
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

BranchesView::BranchesView(bool selectMode, std::optional<CompanyBranchEntity> assigned, QWidget* parent)
    : QWidget(parent)
    , m_selectMode(selectMode)
    , m_choice(std::move(assigned))
    , m_list(&branch_screens::loadBranches, {.clearOnFailure = true})
    , m_model(new BranchTableModel(selectMode, &m_choice, this)) {
    if (selectMode)
        m_select = new SubmitButton(
            S::current().BRANCHES_VIEW_select(), [this] { select(); }, true);
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().BRANCHES_VIEW_companyBranches(); },
         .empty = [] { return S::current().BRANCHES_VIEW_youDontHaveBranchesYetPleaseCreateOneFromButton(); },
         .addTip = [] { return S::current().BRANCHES_VIEW_addBranches(); },
         // The empty list points at the "+"; the picker only chooses among the branches there are.
         .add = selectMode ? std::function<void()>() :
                             [this] {
                                 pushForResult(QStringLiteral("/store-branches/add"), {}, this,
                                               [this] { m_page->reload(); });
                             },
         .cardColumns = {1, BranchTableModel::kCountryColumn, BranchTableModel::kCityColumn},
         .card = {.flexValues = {1, 1, 1}},
         .rowHeight = look::branchRowHeight,
         .fitRows = true,
         .open = [this](int row) { openEditor(row); },
         .back = selectMode,
         .bottom = m_select});
    m_page->setRowActions(BranchTableModel::kActionsColumn, [this](int row) {
        return QList<RowAction>{editAction([this, row] { openEditor(row); })};
    });
    QTableView* view = m_page->table()->table();
    view->setIconSize({look::countryFlagWidth, look::countryFlagHeight}); // the flags at their own size
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    view->horizontalHeader()->resizeSection(0, look::stockIdColumnWidth +
                                                   (selectMode ? look::stockIdColumnWidth / 2 : 0));
    if (selectMode) {
        // A click on a row, or Enter on it, chooses its branch.
        const auto choose = [this](const QModelIndex& index) {
            if (index.column() != BranchTableModel::kActionsColumn) m_model->choose(index.row());
        };
        connect(view, &QTableView::clicked, this, choose);
        connect(view, &QTableView::activated, this, choose);
    }
    m_page->reload();
}

void BranchesView::openEditor(int row) {
    if (row < 0 || row >= m_list.rows().size()) return;
    const CompanyBranchEntity& branch = m_list.rows()[row];
    pushForResult(QStringLiteral("/store-branches/") + idText(branch.id) + QStringLiteral("/edit"),
                  QVariant::fromValue(branch), this, [this] { m_page->reload(); });
}

void BranchesView::select() {
    const std::optional<CompanyBranchEntity> chosen = m_choice.chosen();
    if (!chosen) return;
    if (Router* router = Router::root()) router->back(QVariant::fromValue(*chosen));
}

// ---- the editor --------------------------------------------------------------------------------------

QList<RecordColumn<PosEntity>> posColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const PosEntity& p) { return p.id ? QString::number(*p.id) : QString(); },
         .alignment = centred},
        {.header = [] { return S::current().ADD_EDIT_BRANCH_title(); },
         .cell = [](const PosEntity& p) { return p.title.value_or(QString()); },
         .alignment = centred},
        {.header = [] { return S::current().ADD_EDIT_BRANCH_branchName(); },
         .cell =
             [](const PosEntity& p) {
                 return p.branch ? p.branch->branchName.value_or(QString()) : QString();
             },
         .alignment = centred},
    };
}

AddEditBranches::AddEditBranches(AddEditMode mode, std::optional<CompanyBranchEntity> entity, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_entity(std::move(entity)) {
    auto* form = new QWidget;
    QVBoxLayout* column = editorColumn(form);
    const auto text = [form](const char* name, const QString& label) {
        auto* field = new CustomTextField({.label = label}, form);
        field->setObjectName(QLatin1String(name));
        return field;
    };
    if (!adding()) {
        m_id = new CustomTextField({.label = S::current().id(), .readOnly = true}, form);
        m_id->setObjectName(QStringLiteral("id"));
        column->addWidget(m_id);
    }
    m_name = text("branchName", S::current().ADD_EDIT_BRANCH_branchName());
    m_zatca = new CustomSwitch([this](bool on) { m_usingZatca = on; }, false,
                               {.title = S::current().ADD_EDIT_BRANCH_usingZatca()}, form);
    column->addWidget(new OrientRowColumn({m_name, m_zatca}, false, form));

    // The country is the merchant's and cannot be changed here.
    auto* countryBox = new QWidget(form);
    auto* countryRow = new QHBoxLayout(countryBox);
    countryRow->setContentsMargins(0, 0, 0, 0);
    countryRow->setSpacing(look::countryFlagGap);
    m_lock = new QLabel(countryBox);
    m_lock->setPixmap(iconPixmap(kLockIcon, look::fieldIconSize, look::greyText));
    m_flag = new QLabel(countryBox);
    m_place = new media::CountryCityChooser(
        {.countryLabel = [] { return S::current().ADD_EDIT_BRANCH_selectCountry(); },
         .cityLabel = [] { return S::current().ADD_EDIT_BRANCH_selectCity(); },
         .searchableCountry = false},
        form);
    m_place->setCountryLocked(true);
    m_place->cityBox()->setObjectName(QStringLiteral("branchCity"));
    connect(m_place, &media::CountryCityChooser::citiesArrived, this, [this] {
        const bool untouched = !m_page->dirty();
        if (!adding() && m_entity) m_place->setCity(m_entity->cityCode);
        if (untouched) m_page->setLoaded(this->form());
    });
    countryRow->addWidget(m_lock);
    countryRow->addWidget(m_flag);
    countryRow->addWidget(m_place->countryBox(), 1);
    column->addWidget(new OrientRowColumn({countryBox, m_place->cityBox()}, false, form));

    m_subdivision = text("citySubdivision", S::current().ADD_EDIT_BRANCH_citySubdivision());
    m_street = text("streetName", S::current().ADD_EDIT_BRANCH_streetName());
    column->addWidget(new OrientRowColumn({m_subdivision, m_street}, false, form));
    m_postalZone = text("postalZone", S::current().ADD_EDIT_BRANCH_postalZone());
    m_building = text("buildingNumber", S::current().ADD_EDIT_BRANCH_buildingNumber());
    m_phone =
        new CustomTextField({.label = S::current().ADD_EDIT_BRANCH_PhoneNumber(), .forceLtr = true}, form);
    m_phone->setObjectName(QStringLiteral("phoneNumber"));
    column->addWidget(new OrientRowColumn({m_postalZone, m_building, m_phone}, false, form));

    auto* divider = new QFrame(form);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
    column->addWidget(divider);
    auto* header = new QWidget(form);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* posIcon = new QLabel(header);
    posIcon->setPixmap(iconPixmap(kPosIcon, look::fieldIconSize, look::black));
    m_posHeader = branch_screens::sectionLabel(header);
    headerRow->addWidget(posIcon);
    headerRow->addWidget(m_posHeader, 1);
    column->addWidget(header);
    m_posModel = new RecordTableModel<PosEntity>(posColumns(), this);
    m_posTable = new ResponsiveTable(m_posModel, {1, 2}, {.scrollable = false}, form);
    m_posTable->table()->verticalHeader()->setDefaultSectionSize(look::branchPosRowHeight);
    m_posTable->table()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_posTable->table()->horizontalHeader()->resizeSection(0, look::branchPosIdWidth);
    m_posTable->table()->horizontalHeader()->setFixedHeight(look::branchPosHeaderHeight);
    // The table is as high as its rows: the form scrolls, the table does not.
    m_posTable->table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_posTable->table()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_posTable);
    m_posLoading = new SpinningLines(form);
    m_posLoading->setFixedSize(look::branchPosLoadingSize, look::branchPosLoadingSize);
    column->addWidget(m_posLoading, 0, Qt::AlignCenter);
    column->addStretch(1);

    m_submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_frame = new TitleWidget(transparentScroll(form), true, QString(),
                              {.botChild = m_submit, .loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    showCountry();
    showPointsOfSale();
    refreshLoading();
    fill();
    const bool withId = !adding();
    m_page = new EditorPage<BranchForm, CompanyBranchEntity>(
        this, this->form(), [this] { return this->form(); },
        [withId](const BranchForm& f) { return checkBranch(f, withId); });
    m_page->setSubmitButton(m_submit);
    startLoads();
}

CustomTextField* AddEditBranches::field(const QString& name) const {
    return findChild<CustomTextField*>(name);
}

void AddEditBranches::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(adding() ? s.BRANCHES_VIEW_addBranches() : s.BRANCHES_VIEW_editBranch());
    if (m_id) m_id->setLabel(s.id());
    m_name->setLabel(s.ADD_EDIT_BRANCH_branchName());
    m_subdivision->setLabel(s.ADD_EDIT_BRANCH_citySubdivision());
    m_street->setLabel(s.ADD_EDIT_BRANCH_streetName());
    m_postalZone->setLabel(s.ADD_EDIT_BRANCH_postalZone());
    m_building->setLabel(s.ADD_EDIT_BRANCH_buildingNumber());
    m_phone->setLabel(s.ADD_EDIT_BRANCH_PhoneNumber());
    m_posHeader->setText(s.ADD_EDIT_BRANCH_pos());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    if (m_zatca->title()) m_zatca->title()->setText(s.ADD_EDIT_BRANCH_usingZatca());
}

void AddEditBranches::fill() {
    if (adding() || !m_entity) return;
    m_id->setText(idText(m_entity->id));
    m_name->setText(m_entity->branchName.value_or(QString()));
    m_postalZone->setText(m_entity->postalZone.value_or(QString()));
    m_subdivision->setText(m_entity->citySubdivision.value_or(QString()));
    m_building->setText(m_entity->buildingNumber.value_or(QString()));
    m_street->setText(m_entity->streetName.value_or(QString()));
    m_phone->setText(m_entity->phoneNumber.value_or(QString()));
    m_usingZatca = m_entity->isUsingZatca.value_or(false);
    m_zatca->setValue(m_usingZatca);
}

void AddEditBranches::startLoads() {
    QCoro::connect(loadCountries(), this, [] {});
    QCoro::connect(loadMerchantCountry(), this, [] {});
    QCoro::connect(loadPointsOfSale(), this, [] {});
}

void AddEditBranches::refreshLoading() {
    m_frame->setLoading(m_countriesPending);
}

QCoro::Task<> AddEditBranches::loadCountries() {
    QPointer<AddEditBranches> self(this);
    const auto response =
        co_await api::APICaller::instance().session().getSystemCountries(CountryTier::supported);
    if (!self) co_return;
    m_countriesPending = false;
    m_place->setCountries(!response.failed() && response.entity() ? *response.entity()
                                                                  : QList<CountryEntity>{});
    refreshLoading();
}

QCoro::Task<> AddEditBranches::loadMerchantCountry() {
    QPointer<AddEditBranches> self(this);
    const auto response = co_await api::APICaller::instance().session().getMerchantCompanyProfile();
    if (!self) co_return;
    const bool untouched = !m_page->dirty();
    QCoro::Task<> cities = m_place->setCountry(
        !response.failed() && response.entity() ? response.entity()->country : std::nullopt);
    showCountry();
    if (untouched) m_page->setLoaded(form());
    co_await std::move(cities);
}

QCoro::Task<> AddEditBranches::loadPointsOfSale() {
    QPointer<AddEditBranches> self(this);
    if (!m_entity || !m_entity->id) co_return;
    m_posPending = true;
    showPointsOfSale();
    const auto response = co_await api::APICaller::instance().inventory().getBranchPOSs(*m_entity->id);
    if (!self) co_return;
    m_posPending = false;
    m_pos = !response.failed() && response.entity() ? *response.entity() : QList<PosEntity>{};
    showPointsOfSale();
}

void AddEditBranches::showCountry() {
    const std::optional<CountryEntity>& country = m_place->country();
    const QPixmap flag = countryFlag(country ? country->countryCode.value_or(QString()) : QString(),
                                     {look::countryFlagWidth, look::countryFlagHeight}, devicePixelRatioF());
    m_flag->setPixmap(flag);
    m_flag->setVisible(!flag.isNull());
    m_zatca->setVisible(offersZatca(country));
}

void AddEditBranches::showPointsOfSale() {
    m_posModel->setRows(m_pos);
    const bool hidden = adding() && m_pos.isEmpty();
    const bool waiting = m_posPending && m_pos.isEmpty();
    m_posTable->setVisible(!hidden && !waiting);
    m_posTable->setFixedHeight(int(m_pos.size()) * look::branchPosRowHeight + look::branchPosHeaderHeight +
                               2 * m_posTable->table()->frameWidth());
    m_posLoading->setVisible(waiting);
}

WizardDropdown* AddEditBranches::countryDropdown() const {
    return m_place->countryBox();
}

WizardDropdown* AddEditBranches::cityDropdown() const {
    return m_place->cityBox();
}

const QList<CityEntity>& AddEditBranches::cities() const {
    return m_place->cities();
}

bool AddEditBranches::citiesLoading() const {
    return m_place->citiesLoading();
}

BranchForm AddEditBranches::form() const {
    return {.id = m_id ? m_id->text() : QString(),
            .branchName = m_name->text(),
            .postalZone = m_postalZone->text(),
            .citySubdivision = m_subdivision->text(),
            .buildingNumber = m_building->text(),
            .streetName = m_street->text(),
            .phoneNumber = m_phone->text(),
            .usingZatca = m_usingZatca,
            .country = m_place->country(),
            .city = m_place->city()};
}

QCoro::Task<> AddEditBranches::save() {
    const S s = S::current();
    co_await m_page->submit([this](const CompanyBranchEntity& branch) { return send(branch); },
                            adding() ? s.ADD_EDIT_BRANCH_branchCreatedSuccessfully()
                                     : s.ADD_EDIT_BRANCH_branchUpdatedSuccessfully());
}

QCoro::Task<SaveAnswer> AddEditBranches::send(CompanyBranchEntity branch) {
    QPointer<AddEditBranches> self(this);
    auto& calls = api::APICaller::instance().inventory();
    if (adding()) {
        // A new branch counts as made only with the id the server gave it.
        const auto created = co_await calls.createAdminCompanyBranch(branch);
        if (!self || created.failed() || !created.entity() || !created.entity()->id) co_return {};
        co_return {.refused = false};
    }
    const auto updated = co_await calls.updateAdminCompanyBranch(branch);
    if (!self || updated.failed() || !branch.id) co_return {};
    const auto mapped = co_await calls.mapMerchantBranchPOSs(*branch.id, posIdsOf(m_pos));
    if (!self || mapped.failed()) co_return {};
    co_return {.refused = false};
}

} // namespace velmora::inventory

#include "moc_branch_screens.cpp"
