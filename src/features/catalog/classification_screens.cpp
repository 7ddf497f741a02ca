#include "features/catalog/classification_screens.h"

#include "api/api_caller.h"
#include "api/classification_endpoints.h"
#include "core/date_time.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_lists.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/specifications_manager.h"
#include "features/media/table_image.h"
#include "frame/global_search_overlay.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/row_edit_delete.h"
#include "ui/active_icon.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/confirmed_call.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/date_text_format.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/window_watch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace classification_screens {

constexpr IconGlyph kTreeIcon = solidIcon(0xF1BB);    // tree
constexpr IconGlyph kOrderIcon = solidIcon(0xF07D);   // arrows-up-down
constexpr IconGlyph kPercentIcon = solidIcon(0xF295); // percent

// The order mode's two buttons read the same in both languages.
const QString kOrderMode = QStringLiteral("Order Mode");
const QString kStopOrderMode = QStringLiteral("Stop Order Mode");

QCoro::Task<ListAnswer<ClassificationEntity>> loadClassifications(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().classifications().getClassifications();
    // The global search reads the classifications again at its next search.
    GlobalSearchOverlay::resetClassifications();
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<ClassificationEntity>{};
}

} // namespace classification_screens

QList<RecordColumn<ClassificationEntity>> classificationColumns() {
    using C = ClassificationEntity;
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const C& c) { return c.id ? QString::number(*c.id) : QString(); },
         .alignment = centred,
         .width = {.fixed = look::listIdWidth}},
        {.header = [] { return S::current().CLASSIFICATIONSVIEW_image(); },
         .width = {.share = 1},
         .picture = {.address = [](const C& c) { return c.photoUrlstring; },
                     .open = [](const QString& address) { openPicture(address); }}},
        {.header = [] { return S::current().CLASSIFICATIONSVIEW_classificationName(); },
         .cell =
             [](const C& c) {
                 return StoreLanguages::joined(c.classificationNameEn, c.classificationNameAr);
             },
         .alignment = centred,
         .width = {.share = 1}},
        {.header = [] { return S::current().active(); },
         .cell = [](const C& c) { return c.isActive == true ? S::current().yes() : S::current().no(); },
         .alignment = centred,
         .width = {.fixed = look::classificationActiveWidth},
         .mark = [](const C& c) { return activeMark(c.isActive); }},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::listActionsWidth}},
    };
}

bool classificationOffersDisable(const ClassificationEntity& classification) {
    return classification.isActive.value_or(true);
}

std::optional<QList<ClassificationEntity>> reorderClassifications(const QList<ClassificationEntity>& list,
                                                                  const QList<qint64>& chosenIds,
                                                                  int targetIndex) {
    if (targetIndex < 0 || targetIndex >= list.size()) return std::nullopt;
    const auto chosen = [&chosenIds](const ClassificationEntity& c) {
        return c.id && chosenIds.contains(*c.id);
    };
    QList<ClassificationEntity> moved;
    QList<ClassificationEntity> rest;
    for (const ClassificationEntity& c : list)
        (chosen(c) ? moved : rest).append(c);
    const std::optional<qint64> target = list[targetIndex].id;
    qsizetype at = -1;
    for (qsizetype i = 0; i < rest.size(); ++i)
        if (rest[i].id == target) {
            at = i;
            break;
        }
    if (at < 0) return std::nullopt;
    for (qsizetype i = 0; i < moved.size(); ++i)
        rest.insert(at + i, moved[i]);
    return rest;
}

Checked<ClassificationEntity> checkClassification(const ClassificationEntries& e, bool adding, const S& s) {
    if (StoreLanguages::hasEnglish() && e.nameEn.isEmpty())
        return FieldProblem{QStringLiteral("nameEn"),
                            adding ? s.ADDEDITCLASSIFICATION_fillClassificationNameEn()
                                   : s.ADDEDITCLASSIFICATION_pleaseFillEnglishClassificationName()};
    if (StoreLanguages::hasArabic() && e.nameAr.isEmpty())
        return FieldProblem{QStringLiteral("nameAr"),
                            adding ? s.ADDEDITCLASSIFICATION_fillClassificationNameAr()
                                   : s.ADDEDITCLASSIFICATION_pleaseFillArabicClassificationName()};
    if (e.tax.isEmpty())
        return FieldProblem{QStringLiteral("tax"), adding
                                                       ? s.ADDEDITCLASSIFICATION_fillTaxPercentage()
                                                       : s.ADDEDITCLASSIFICATION_pleaseFillTaxPercentage()};
    // A percentage is a whole number of 0 or more: "7.5", "5%" or "-3" would be stored as 0 or as a
    // negative tax.
    const QString tax = e.tax.trimmed();
    bool whole =
        !tax.isEmpty() && std::all_of(tax.begin(), tax.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const qint64 percentage = whole ? tax.toLongLong(&whole) : 0;
    if (!whole)
        return FieldProblem{QStringLiteral("tax"), s.ADDEDITCLASSIFICATION_mustBePositiveNumberEg5Means5()};
    ClassificationEntity c;
    if (!adding) {
        bool ok = false;
        const qint64 id = e.id.trimmed().toLongLong(&ok);
        if (ok) c.id = id;
    }
    c.classificationNameEn = e.nameEn;
    c.classificationNameAr = e.nameAr;
    c.taxPercentage = percentage;
    c.isActive = e.active.value_or(true);
    c.shouldUpdatePhoto = e.pictureChanged;
    return c;
}

// ---- the list ----------------------------------------------------------------------------------------

ClassificationView::ClassificationView(QWidget* parent)
    : QWidget(parent)
    , m_list(&classification_screens::loadClassifications, {.clearOnFailure = true})
    , m_model(new RecordTableModel<ClassificationEntity>(classificationColumns(), this)) {
    using namespace classification_screens;
    m_model->setTicks(
        {.shown = [this] { return m_orderMode; },
         .ticked = [this](const ClassificationEntity& c) { return c.id && m_chosen.contains(*c.id); },
         .toggle =
             [this](int row) {
                 // The view ticked the row's box itself: the click that follows is not a
                 // second tap.
                 m_viewTicked = row;
                 QTimer::singleShot(0, this, [this] { m_viewTicked = -1; });
                 tapRow(row);
             }});
    m_order = listTitleButton(
        kOrderIcon, [this] { startOrderMode(); }, QStringLiteral("orderMode"));
    m_stopOrder = listTitleButton(
        icons::xmark, [this] { stopOrderMode(); }, QStringLiteral("stopOrderMode"));
    const auto reload = [this] { m_page->reload(); };
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().CLASSIFICATIONSVIEW_classifications(); },
         .empty =
             [] {
                 return S::current()
                     .CLASSIFICATIONSVIEW_youDontHaveClassificationsYetPleaseCreateOneFromButton();
             },
         .addTip = [] { return S::current().CLASSIFICATIONSVIEW_addClassification(); },
         .howTo = [] { return S::current().HOWTO_thisIsTheCategoryThatProductsAreAssignedToProducts(); },
         .add = [this, reload] { pushForResult(QStringLiteral("/classifications/add"), {}, this, reload); },
         .titleButtons = {m_order, m_stopOrder},
         .cardColumns = {kClassificationImage, kClassificationName, kClassificationActive,
                         kClassificationActions},
         .card = {.flexValues = {2, 2, 1, 2},
                  .onReorderTarget = [this](int row) { QCoro::connect(moveBefore(row), this, [] {}); },
                  .rowHeight = look::classificationCardHeight},
         .rowHeight = look::classificationRowHeight,
         .fitRows = true,
         .retranslate =
             [this] {
                 m_stopOrder->setAccessibleName(kStopOrderMode);
                 m_stopOrder->setToolTip(kStopOrderMode);
             },
         .redraw = [this] { redrawOrderMode(); }});
    setEditDeleteActions(
        m_page, kClassificationActions, m_list,
        {.id = [](const ClassificationEntity& c) { return c.id; },
         .editRoute = QStringLiteral("/classifications/:id/edit"),
         .icon = classification_screens::kTreeIcon,
         .question = [] { return S::current().CLASSIFICATIONSVIEW_deleteThisClassification(); },
         .title = [] { return S::current().CLASSIFICATIONSVIEW_classifications(); },
         .between =
             [this](int row) {
                 const S s = S::current();
                 return QList<RowAction>{toggleAction(
                     classificationOffersDisable(m_model->rows()[row]),
                     [this, row] { QCoro::connect(toggleActive(row), this, [] {}); },
                     s.CLASSIFICATIONSVIEW_disableClassification(),
                     s.CLASSIFICATIONSVIEW_enableClassification())};
             }},
        [](qint64 id) { return api::APICaller::instance().classifications().deleteClassification(id); });
    QTableView* view = m_page->table()->table();
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Anywhere on the row ticks it, the ID beside the box too.
        if (!m_orderMode || (index.column() == 0 && m_viewTicked == index.row())) return;
        tapRow(index.row());
    });
    connect(m_page->table()->cards(), &QListView::clicked, this, [this](const QModelIndex& index) {
        if (m_orderMode) tapRow(index.row());
    });
    m_page->reload();
}

void ClassificationView::redrawOrderMode() {
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    m_order->setVisible(!m_orderMode);
    m_stopOrder->setVisible(m_orderMode);
    // Moving classifications changes them: a member who may only view the page cannot start it.
    m_order->setEnabled(!readOnly);
    m_order->setToolTip(readOnly ? S::current().PERMISSION_denied() : classification_screens::kOrderMode);
    m_order->setAccessibleName(classification_screens::kOrderMode);
}

ActionButton* ClassificationView::rowAction(int row, const QString& name) const {
    return m_page->rowAction(row, name);
}

void ClassificationView::startOrderMode() {
    if (PageAccess::currentPageIsReadOnly()) return;
    m_orderMode = true;
    m_chosen.clear();
    m_model->ticksChanged();
    redrawOrderMode();
}

void ClassificationView::stopOrderMode() {
    m_orderMode = false;
    m_chosen.clear();
    m_model->ticksChanged();
    redrawOrderMode();
}

void ClassificationView::tapRow(int row) {
    if (!m_orderMode || row < 0 || row >= m_list.rows().size()) return;
    const std::optional<qint64> id = m_list.rows()[row].id;
    if (!id) return;
    if (m_chosen.contains(*id))
        m_chosen.removeAll(*id);
    else
        m_chosen.append(*id);
    m_model->ticksChanged();
    redrawOrderMode();
}

QCoro::Task<> ClassificationView::moveBefore(int row) {
    QPointer<ClassificationView> self(this);
    if (!m_orderMode || PageAccess::currentPageIsReadOnly()) co_return;
    const std::optional<QList<ClassificationEntity>> order =
        reorderClassifications(m_list.rows(), m_chosen, row);
    if (!order) co_return;
    LoadingHold hold(this);
    // The new order shows while it is stored; a refusal leaves it on screen, the mode and the ticks as they
    // were, so that the merchant can try again or stop.
    m_list.rows() = *order;
    m_model->setRows(*order);
    redrawOrderMode();
    const QList<ClassificationEntity> sent = *order;
    const auto result =
        co_await api::APICaller::instance().classifications().updateClassificationsDisplayOrder(sent);
    if (!self || result.failed()) co_return;
    hold.release();
    toastSuccessShow(S::current().CLASSIFICATIONSVIEW_displayOrdersUpdatedSuccessfully());
    m_orderMode = false;
    m_chosen.clear();
    m_model->ticksChanged();
    redrawOrderMode();
    m_page->reload();
}

QCoro::Task<> ClassificationView::toggleActive(int row) {
    QPointer<ClassificationView> self(this);
    if (row < 0 || row >= m_list.rows().size() || PageAccess::currentPageIsReadOnly()) co_return;
    const ClassificationEntity shown = m_list.rows()[row];
    const bool disabling = classificationOffersDisable(shown);
    const S s = S::current();
    // The whole record goes back through its JSON form, with the flag turned.
    ClassificationEntity copy = ClassificationEntity::fromJson(shown.toJson());
    copy.isActive = !disabling;
    const QString question = disabling ? s.CLASSIFICATIONSVIEW_disableThisClassification()
                                       : s.CLASSIFICATIONSVIEW_enableThisClassification();
    const QString title = s.CLASSIFICATIONSVIEW_classifications();
    const auto update = [copy] {
        return api::APICaller::instance().classifications().updateClassification(copy);
    };
    const bool done =
        co_await confirmedCall(this, classification_screens::kTreeIcon, question, title, update);
    if (!self || !done) co_return;
    for (ClassificationEntity& c : m_list.rows())
        if (c.id == shown.id) c.isActive = !disabling;
    m_model->setRows(m_list.rows());
    redrawOrderMode();
}

// ---- the editor --------------------------------------------------------------------------------------

AddEditClassification::AddEditClassification(AddEditMode mode, std::optional<ClassificationEntity> entity,
                                             std::optional<qint64> classificationId, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_entity(std::move(entity))
    , m_classificationId(classificationId) {
    m_host = new QWidget;
    auto* hostColumn = new QVBoxLayout(m_host);
    hostColumn->setContentsMargins(0, 0, 0, 0);
    m_active = new CustomSwitch(
        [this](bool on) {
            m_activeValue = on;
            m_active->setValue(on);
        },
        true, {.title = S::current().ADDEDITCLASSIFICATION_isActivated()});
    m_submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_frame = new TitleWidget(m_host, true, QString(), {.botChild = m_submit, .topChild = m_active}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    build();
    fill();
    retranslate();
    const bool add = adding();
    m_page = new EditorPage<ClassificationEntries, ClassificationEntity>(
        this, entries(), [this] { return entries(); },
        [add](const ClassificationEntries& e) { return checkClassification(e, add, S::current()); });
    m_page->setSubmitButton(m_submit);
}

AddEditClassification::~AddEditClassification() = default;

void AddEditClassification::build() {
    EditorForm form = editorForm();
    if (!adding()) {
        m_id = new CustomTextField({.label = S::current().id(), .readOnly = true}, form.form);
        m_date = new CustomTextField({.label = S::current().lastModifiedDate(), .readOnly = true}, form.form);
        form.column->addWidget(new OrientRowColumn({m_id, m_date}, false, form.form));
    }
    // Enter in a name or the tax submits, as the bottom button does (shut for a view-only member).
    const auto submitOnEnter = [this](const QString&) {
        if (m_submit) m_submit->click();
    };
    m_nameEn = new CustomTextField({.label = S::current().ADDEDITCLASSIFICATION_englishClassificationName(),
                                    .onSubmitted = submitOnEnter});
    m_nameAr = new CustomTextField({.label = S::current().ADDEDITCLASSIFICATION_arabicClassificationName(),
                                    .onSubmitted = submitOnEnter});
    m_nameEn->setObjectName(QStringLiteral("nameEn"));
    m_nameAr->setObjectName(QStringLiteral("nameAr"));
    const QList<CustomTextField*> names = localizedFieldOrder(m_nameAr, m_nameEn);
    for (CustomTextField* field : {m_nameEn, m_nameAr})
        if (!names.contains(field)) field->hide();
    form.column->addWidget(new OrientRowColumn({names.begin(), names.end()}, false, form.form));
    m_tax = new CustomTextField({.label = S::current().ADDEDITCLASSIFICATION_taxPercentage(),
                                 .icon = classification_screens::kPercentIcon,
                                 .onSubmitted = submitOnEnter},
                                form.form);
    m_tax->setObjectName(QStringLiteral("tax"));
    form.column->addWidget(m_tax);
    m_taxHelp = new QLabel(form.form);
    m_taxHelp->setFont(look::editorHelpFont());
    m_taxHelp->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::editorHelpText)));
    m_taxHelp->setWordWrap(true);
    form.column->addWidget(m_taxHelp);
    m_pictureView = new media::ImagePDFPickerView(
        S::current().CLASSIFICATIONSVIEW_image(), m_picture,
        m_entity ? m_entity->photoUrlstring : std::nullopt,
        {.width = look::editorImageSide, .height = look::editorImageSide}, form.form);
    form.column->addWidget(m_pictureView, 0, Qt::AlignLeading);
    std::optional<qint64> id;
    if (!adding()) id = m_entity && m_entity->id ? m_entity->id : m_classificationId;
    m_specificationsView = new SpecificationsManager(m_specifications, {.classificationID = id}, form.form);
    form.column->addWidget(m_specificationsView);
    form.column->addStretch(1);
    m_host->layout()->addWidget(form.scroll);
}

void AddEditClassification::fill() {
    if (adding() || !m_entity) return;
    m_id->setText(QString::number(m_entity->id.value_or(0)));
    m_nameEn->setText(m_entity->classificationNameEn.value_or(QString()));
    m_nameAr->setText(m_entity->classificationNameAr.value_or(QString()));
    m_tax->setText(m_entity->taxPercentage ? QString::number(*m_entity->taxPercentage) : QString());
    m_activeValue = m_entity->isActive;
    m_active->setValue(m_activeValue.value_or(true));
    // The server writes this date in local time when it has no zone.
    const std::optional<QDateTime> modified = parseDateZonelessAsLocal(m_entity->lastModifiedDate);
    m_date->setText(modified ? Constants::formatter().format(*modified) : QString());
}

void AddEditClassification::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(adding() ? s.CLASSIFICATIONSVIEW_addClassification()
                                            : s.CLASSIFICATIONSVIEW_editClassification());
    m_active->title()->setText(s.ADDEDITCLASSIFICATION_isActivated());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    if (!m_nameEn) return;
    if (m_id) m_id->setLabel(s.id());
    if (m_date) m_date->setLabel(s.lastModifiedDate());
    m_nameEn->setLabel(s.ADDEDITCLASSIFICATION_englishClassificationName());
    m_nameAr->setLabel(s.ADDEDITCLASSIFICATION_arabicClassificationName());
    m_tax->setLabel(s.ADDEDITCLASSIFICATION_taxPercentage());
    m_taxHelp->setText(s.ADDEDITCLASSIFICATION_mustBePositiveNumberEg5Means5());
    m_pictureView->setTitle(s.CLASSIFICATIONSVIEW_image());
}

ClassificationEntries AddEditClassification::entries() const {
    if (!m_nameEn) return {};
    return {.id = m_id ? m_id->text() : QString(),
            .nameEn = m_nameEn->text(),
            .nameAr = m_nameAr->text(),
            .tax = m_tax->text(),
            .active = m_activeValue,
            .pictureChanged = m_picture.isChanged()};
}

QCoro::Task<> AddEditClassification::save() {
    if (!m_nameEn) co_return;
    const auto send = [this](const ClassificationEntity& classification) {
        // Without a load the server keeps the classification's specifications as they are.
        std::optional<QList<SpecificationEntity>> specifications;
        if (m_specifications.loaded) specifications = m_specifications.specifications;
        auto& calls = api::APICaller::instance().classifications();
        return adding() ? calls.addClassification(classification, m_picture.pickedBytes(), specifications)
                        : calls.updateClassification(classification, m_picture.pickedBytes(), specifications);
    };
    const S s = S::current();
    co_await m_page->submit(send, adding() ? s.ADDEDITCLASSIFICATION_addedSuccessfully()
                                           : s.ADDEDITCLASSIFICATION_editedSuccessfully());
}

} // namespace velmora::catalog

#include "moc_classification_screens.cpp"
