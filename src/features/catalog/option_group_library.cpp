#include "features/catalog/option_group_library.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/option_group_editor.h"
#include "features/catalog/option_groups.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/question.h"
#include "ui/responsive_table.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/window_watch.h"
#include "ui/wrapped_cell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace velmora::catalog {

namespace option_group_library {

constexpr IconGlyph kSlidersIcon = solidIcon(0xF1DE);     // sliders
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);     // triangle-exclamation
constexpr IconGlyph kDuplicateIcon = regularIcon(0xF0C5); // copy

QCoro::Task<ListAnswer<ProductOptionEntity>> loadGroups(ListRequest<NoListFilter>) {
    const auto response = co_await api::APICaller::instance().products().getMerchantOptionGroups();
    if (response.failed()) co_return {};
    co_return response.entity() ? *response.entity() : QList<ProductOptionEntity>{};
}

// "2.0", "2.5", "-1.0": at least one decimal.
// A value's price difference as the store writes its prices, signed: "+OMR 2.500", "-OMR 1.000"; kept
// in its own left-to-right run so that an Arabic name beside it does not move the sign, and on one line
// (the code and the amount joined by a space that does not break) where the values wrap.
QString difference(double value) {
    const QString code = SessionFacts::storeCurrencyCode();
    const QString amount = QString::number(std::abs(value), 'f', SessionFacts::storeCurrencyDecimals());
    const QString text =
        QString(value > 0 ? u'+' : u'-') + (code.isEmpty() ? amount : code + QChar(QChar::Nbsp) + amount);
    return l10n::isolate(text, Qt::LeftToRight);
}

// A question whose red button carries the title: true when it is pressed.
QCoro::Task<bool> confirmAction(QWidget* context, QString title, QString text) {
    const QuestionAnswer answer = co_await ask(context, {.icon = kWarningIcon,
                                                         .title = title,
                                                         .text = std::move(text),
                                                         .words = {.yes = title,
                                                                   .no = S::current().cancel(),
                                                                   .yesColour = look::accentRed,
                                                                   .noColour = look::greyText,
                                                                   .textWidth = look::optionConfirmWidth}});
    co_return answer.yes;
}

// What Submit sends once the check has passed: the pending pictures, what the look cannot show, then
// the group. Every failure (its toast shown) keeps the dialog open with the merchant's edits.
QCoro::Task<std::optional<bool>> sendGroup(std::shared_ptr<ProductOptionsManagerController> controller) {
    if (PageAccess::currentPageIsReadOnly()) co_return std::nullopt;
    const std::optional<QString> upload = co_await controller->uploadPendingPhotos(S::current());
    if (upload) {
        if (!upload->isEmpty()) toastErrorShow(*upload);
        co_return std::nullopt;
    }
    controller->stripWhatTheLookCannotRender(controller->groups.first());
    const auto result =
        co_await api::APICaller::instance().products().saveOptionGroup(controller->groups.first());
    if (result.failed()) co_return std::nullopt;
    co_return true;
}

} // namespace option_group_library

QString optionValuesText(const ProductOptionEntity& group) {
    QStringList texts;
    for (const ProductOptionValueEntity& v : group.values.value_or(QList<ProductOptionValueEntity>{})) {
        QString text = v.localizedName();
        const double delta = v.priceDelta.value_or(0);
        if (delta != 0) text += QStringLiteral(" (") + option_group_library::difference(delta) + u')';
        texts << text;
    }
    return texts.join(QStringLiteral(" · "));
}

QString optionGroupType(const ProductOptionEntity& group) {
    return isCheckboxGroup(group) ? S::current().PRODUCTOPTIONS_multiChoice()
                                  : S::current().PRODUCTOPTIONS_singleChoice();
}

QList<RecordColumn<ProductOptionEntity>> optionGroupColumns() {
    using G = ProductOptionEntity;
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const G& g) { return g.id ? QString::number(*g.id) : QString(); },
         .alignment = centred,
         .width = {.fixed = look::listIdWidth}},
        {.header = [] { return S::current().PRODUCTOPTIONS_title(); },
         .cell = [](const G& g) { return StoreLanguages::joined(g.nameEn, g.nameAr); },
         .alignment = centred,
         .width = {.share = 2}},
        {.header = [] { return S::current().PRODUCTOPTIONS_type(); },
         .cell = &optionGroupType,
         .alignment = centred,
         .width = {.share = 2},
         .mark = [centred](const G& g) { return wrappedCell(optionGroupType(g), centred); },
         .markFills = true},
        {.header = [] { return S::current().PRODUCTOPTIONS_values(); },
         .cell = &optionValuesText,
         .width = {.share = 3},
         .mark = [](const G& g) { return wrappedCell(optionValuesText(g), Qt::AlignLeading); },
         .markFills = true},
        {.header = [] { return S::current().PRODUCTOPTIONS_products(); },
         .cell = [](const G& g) { return QString::number(g.productsCount.value_or(0)); },
         .alignment = centred,
         .width = {.fixed = look::optionProductsWidth}},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = look::listActionsWidth}},
    };
}

QCoro::Task<> showOptionGroupEditorDialog(QWidget* context, std::optional<ProductOptionEntity> group,
                                          std::function<void()> onSaved) {
    using namespace option_group_library;
    if (!context) co_return;
    const S s = S::current();
    // The dialog edits a copy; its temporary ids go on below the new group's -2.
    ProductOptionEntity copy;
    if (group) {
        copy = ProductOptionEntity::fromJson(group->toJson());
    } else {
        copy.id = -2;
        copy.nameEn = QString();
        copy.nameAr = QString();
        copy.selectionType = 0;
        copy.displaySlot = 1;
        copy.minSelections = 0;
        copy.values = QList<ProductOptionValueEntity>{};
    }
    auto controller = std::make_shared<ProductOptionsManagerController>();
    controller->groups = {copy};
    controller->loaded = true;
    controller->startTemporaryIdsAt(group ? -1 : -2);
    const qint64 groupId = copy.id.value_or(0);

    const std::function<FormCheck<QList<ProductOptionEntity>>(FormDialog&)> build =
        [&controller, &group, groupId](FormDialog& form) -> FormCheck<QList<ProductOptionEntity>> {
        const S s = S::current();
        auto* editor = new ProductOptionGroupEditor(*controller, groupId, {});
        editor->setObjectName(QStringLiteral("po_dialog_%1").arg(groupId));
        editor->setExpanded(true);
        // The editor works on the controller's group: the controller goes with the editor.
        QObject::connect(editor, &QObject::destroyed, [controller] {});
        form.addWidget(editor);
        if (group && group->productsCount.value_or(0) > 0) {
            auto* shared = new QLabel(optionGroupUsage(*group, s) + QStringLiteral(" — ") +
                                      s.PRODUCTOPTIONS_sharedWarning());
            shared->setObjectName(QStringLiteral("sharedWarning"));
            shared->setWordWrap(true);
            shared->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::optionBadgeShared)));
            form.addWidget(shared);
        }
        // A member who may only look reads the group; nothing is sent.
        form.saveButton()->setEnabled(!PageAccess::currentPageIsReadOnly());
        return [controller] { return controller->check(S::current()); };
    };
    const FormSend<QList<ProductOptionEntity>, bool> send = [controller](QList<ProductOptionEntity>) {
        return sendGroup(controller);
    };
    const QString title = group ? group->localizedName() : s.PRODUCTOPTIONS_newGroup();
    const std::optional<bool> saved = co_await showFormDialog<QList<ProductOptionEntity>, bool>(
        context, [title] { return title; }, build, send,
        {.icon = kSlidersIcon,
         .width = look::optionDialogWidth,
         .maxHeight = int(context->window()->height() * look::optionDialogHeightShare),
         .saveText = [] { return S::current().submit(); },
         .saveName = QStringLiteral("submit")});
    if (!saved) co_return;
    toastSuccessShow(S::current().PRODUCTOPTIONS_saved());
    if (onSaved) onSaved();
}

// ---- the list ----------------------------------------------------------------------------------------

ProductOptionGroupsView::ProductOptionGroupsView(QWidget* parent)
    : QWidget(parent)
    , m_list(&option_group_library::loadGroups, {.clearOnFailure = true})
    , m_model(new RecordTableModel<ProductOptionEntity>(optionGroupColumns(), this)) {
    using namespace option_group_library;
    m_page = new ListPage(
        this, m_list, m_model,
        {.title = [] { return S::current().PRODUCTOPTIONS_groups(); },
         .empty = [] { return S::current().PRODUCTOPTIONS_noGroupsYet(); },
         .addTip = [] { return S::current().PRODUCTOPTIONS_newGroup(); },
         .howTo = [] { return S::current().PRODUCTOPTIONS_help(); },
         .add = [this] { QCoro::connect(openEditor(std::nullopt), this, [] {}); },
         .cardColumns = {kGroupName, kGroupType, kGroupValues, kGroupActions},
         // The type's place holds its longest word whole ("(إضافات)"), the actions' their three buttons.
         .card = {.flexValues = {3, 2, 3, 4}, .rowHeight = look::optionRowHeight, .lineFitsMarks = true},
         .rowHeight = look::optionRowHeight,
         .fitRows = true});
    m_page->setRowActions(kGroupActions, [this](int row) {
        const S s = S::current();
        // Duplicating and deleting change the library: they need the edit level of the products area.
        return QList<RowAction>{editAction([this, row] { QCoro::connect(openEditor(row), this, [] {}); }),
                                {.name = QStringLiteral("duplicate"),
                                 .icon = kDuplicateIcon,
                                 .colour = AppTheme::dashAssignButtonColor,
                                 .title = s.PRODUCTOPTIONS_duplicate(),
                                 .requiresEdit = true,
                                 .run = [this, row] { QCoro::connect(duplicate(row), this, [] {}); }},
                                deleteAction([this, row] { QCoro::connect(remove(row), this, [] {}); },
                                             s.PRODUCTOPTIONS_delete())};
    });
    m_page->reload();
}

ActionButton* ProductOptionGroupsView::rowAction(int row, const QString& name) const {
    return m_page->rowAction(row, name);
}

QCoro::Task<> ProductOptionGroupsView::openEditor(std::optional<int> row) {
    std::optional<ProductOptionEntity> group;
    if (row) {
        if (*row < 0 || *row >= m_list.rows().size()) co_return;
        group = m_list.rows()[*row];
    }
    QPointer<ProductOptionGroupsView> self(this);
    const std::function<void()> reloadAfterSave = [self] {
        if (self) self->m_page->reload();
    };
    co_await showOptionGroupEditorDialog(this, group, reloadAfterSave);
}

QCoro::Task<> ProductOptionGroupsView::duplicate(int row) {
    QPointer<ProductOptionGroupsView> self(this);
    if (row < 0 || row >= m_list.rows().size() || PageAccess::currentPageIsReadOnly()) co_return;
    const qint64 id = m_list.rows()[row].id.value_or(0);
    LoadingHold hold(this);
    const auto result = co_await api::APICaller::instance().products().duplicateOptionGroup(id);
    if (!self || result.failed()) co_return;
    hold.release();
    m_page->reload();
}

QCoro::Task<> ProductOptionGroupsView::remove(int row) {
    using option_group_library::confirmAction;
    QPointer<ProductOptionGroupsView> self(this);
    if (row < 0 || row >= m_list.rows().size() || PageAccess::currentPageIsReadOnly()) co_return;
    const ProductOptionEntity group = m_list.rows()[row];
    const qint64 id = group.id.value_or(0);
    const S s = S::current();
    const QString title = s.PRODUCTOPTIONS_delete();
    const QString question = s.PRODUCTOPTIONS_deleteConfirm();
    const bool yes = co_await confirmAction(this, title, question);
    if (!self || !yes) co_return;
    auto& calls = api::APICaller::instance().products();
    std::optional<LoadingHold> hold(std::in_place, this);
    const api::OptionGroupDeletion plain{.id = id, .force = false};
    const auto refused = co_await calls.deleteOptionGroup(plain);
    if (!self) co_return;
    hold.reset();
    if (!refused.failed()) {
        m_page->reload();
        co_return;
    }
    // Only the server's refusal asks about the products; a request that got no answer says nothing more.
    if (refused.unanswered() || group.productsCount.value_or(0) <= 0) co_return;
    const QString usage =
        optionGroupUsage(group, s) + QStringLiteral(". ") + s.PRODUCTOPTIONS_deleteConfirm();
    const QString forceTitle = s.PRODUCTOPTIONS_forceDelete();
    const bool force = co_await confirmAction(this, forceTitle, usage);
    if (!self || !force) co_return;
    hold.emplace(this);
    const api::OptionGroupDeletion forced{.id = id, .force = true};
    const auto result = co_await calls.deleteOptionGroup(forced);
    if (!self || result.failed()) co_return;
    hold.reset();
    m_page->reload();
}

} // namespace velmora::catalog

#include "moc_option_group_library.cpp"
