#include "features/storefront/theming_footer.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "core/store_languages.h"
#include "features/storefront/add_edit_pages.h"
#include "features/storefront/design_tab_bar.h"
#include "features/storefront/site_look.h"
#include "features/storefront/storefront_look.h"
#include "features/storefront/theming_navbar.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/list_page.h"
#include "navigation/push_for_result.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/list_state_panel.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/record_table_model.h"
#include "ui/responsive_table.h"
#include "ui/section_header.h"
#include "ui/tab_strip.h"
#include "ui/theming_question.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"

#include <QHBoxLayout>

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace velmora::storefront {

namespace theming_footer {

constexpr IconGlyph kLinkIcon = solidIcon(0xF0C1);
constexpr int kIdWidth = 50, kActionsWidth = 160, kRowHeight = 95;
constexpr int kPageNameColumn = 1, kActionsColumn = 2;

api::StorefrontEndpoints& pageCalls() {
    return api::APICaller::instance().storefront();
}

QCoro::Task<ListAnswer<PageEntity>> loadPages(ListRequest<NoListFilter>) {
    const auto answer = co_await pageCalls().getMerchantPages();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace theming_footer

using namespace theming_footer;

QList<RecordColumn<PageEntity>> pagesColumns() {
    return {
        {.header = [] { return S::current().id(); },
         .cell = [](const PageEntity& p) { return p.id ? QString::number(*p.id) : QString(); },
         .alignment = Qt::AlignCenter,
         .width = {.fixed = kIdWidth}},
        {.header = [] { return S::current().PAGES_VIEW_linkName(); },
         .cell = [](const PageEntity& p) { return StoreLanguages::joined(p.pageNameEn, p.pageNameAr); },
         .alignment = Qt::AlignCenter,
         .width = {.share = 1}},
        {.header = [] { return S::current().actions(); }, .width = {.fixed = kActionsWidth}},
    };
}

ThemingFooter::ThemingFooter(int initialTabIndex, QWidget* parent)
    : QWidget(parent)
    , m_pages(&loadPages, {.clearOnFailure = true}) {
    setObjectName(QStringLiteral("themingFooter"));
    const S s = S::current();
    m_tabs = designTabBar([] { return S::current().THEMING_theming(); },
                          [] { return S::current().TABS_footerLinks(); }, std::clamp(initialTabIndex, 0, 1));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bodySlot = new QVBoxLayout;
    m_bodySlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodySlot);
    column->addSpacing(10);
    m_bodies = new QStackedWidget;
    auto* themeScroll = transparentScroll();
    themeScroll->setObjectName(QStringLiteral("footerThemeScroll"));
    auto* themeBody = new QWidget;
    auto* themeColumn = new QVBoxLayout(themeBody);
    themeColumn->setContentsMargins(0, 0, 0, 0);
    themeColumn->setAlignment(Qt::AlignTop);
    themeBody->setAutoFillBackground(false);
    themeScroll->setWidget(themeBody);
    m_bodies->addWidget(themeScroll);
    m_bodies->addWidget(buildPagesTab());
    column->addWidget(m_bodies, 1);

    m_buttons = new QStackedWidget;
    auto* update = new SubmitButton(
        s.THEMING_update(), [this] { askToUpdate(); }, true);
    update->setObjectName(QStringLiteral("footerUpdate"));
    m_buttons->addWidget(update);
    m_buttons->addWidget(new QWidget); // the pages tab has no bottom button
    m_buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_topSlot = new QWidget;
    auto* top = new QHBoxLayout(m_topSlot);
    top->setContentsMargins(0, 6, 0, 0);
    m_frame = new TitleWidget(body, false, s.THEMING_FOOTER_pageFooter(),
                              {.botChild = m_buttons, .loadingBoolToCheck = true, .topChild = m_topSlot});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int index) { showTab(index); });
    showTab(m_tabs->currentIndex());
    placeDesignTabBar(m_tabs, this, m_topSlot, m_bodySlot);
    // The frame's loading look lasts until both the theme and the pages have answered.
    connect(&m_pages, &ListQueryBase::changed, this, [this] { followLoading(); });
    l10n::onLanguageChanged(this, [this, update] {
        const S t = S::current();
        m_frame->titleLabel()->setText(t.THEMING_FOOTER_pageFooter());
        update->setText(t.THEMING_update());
        update->label()->setText(t.THEMING_update());
        // The pages tab's heading.
        if (auto* header = findChild<Header*>(QStringLiteral("footerPagesHeader")))
            header->title()->setText(t.TABS_footerLinks());
        if (auto* help = findChild<WidgetTooltip*>(QStringLiteral("footerPagesHelp")))
            help->setTitle(t.TABS_footerLinks());
        if (auto* helpText = findChild<QLabel*>(QStringLiteral("footerPagesHelpText")))
            helpText->setText(t.PAGES_VIEW_youDontHaveLinksYetPleaseCreateOneFrom());
        if (m_add) {
            m_add->setToolTip(t.PAGES_VIEW_addNewLink());
            m_add->setAccessibleName(t.PAGES_VIEW_addNewLink());
        }
    });
    m_editor = new EditorPage<std::optional<ThemingSubmissionData>, ThemingSubmissionData>(
        this, m_submission, [this] { return m_submission; },
        [this](const std::optional<ThemingSubmissionData>& shown) -> Checked<ThemingSubmissionData> {
            if (!m_look.theme()) return SiteLook::notLoaded();
            if (!shown) return FieldProblem{}; // the sections have not loaded: nothing to save
            return *shown;
        });
    followLoading();
    m_look.load();
    m_list->reload();
}

bool ThemingFooter::hasChanges() const {
    return m_editor->dirty();
}

QWidget* ThemingFooter::buildPagesTab() {
    const S s = S::current();
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("footerPagesTab"));
    // The tab's heading: its name, "+" and the help, over the rows.
    auto* headingRow = new QWidget;
    auto* column = new QVBoxLayout(headingRow);
    column->setContentsMargins(0, 0, 0, 12);
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(0);
    auto* header = new Header(s.TABS_footerLinks(), kLinkIcon, headingRow);
    header->setObjectName(QStringLiteral("footerPagesHeader"));
    heading->addWidget(header);
    heading->addSpacing(10);
    m_add = listTitleButton(
        solidIcon(0xF067), [this] { openEditor(std::nullopt); }, QStringLiteral("addPage"));
    m_add->setToolTip(s.PAGES_VIEW_addNewLink());
    m_add->setAccessibleName(s.PAGES_VIEW_addNewLink());
    // A view-only member adds nothing.
    m_add->setEnabled(!PageAccess::currentPageIsReadOnly());
    heading->addWidget(m_add);
    heading->addSpacing(isLandscape(this) ? 15 : 5);
    auto* helpText = new QLabel(s.PAGES_VIEW_youDontHaveLinksYetPleaseCreateOneFrom());
    helpText->setObjectName(QStringLiteral("footerPagesHelpText"));
    helpText->setWordWrap(true);
    auto* help = new WidgetTooltip(helpText, s.TABS_footerLinks(), {}, headingRow);
    help->setObjectName(QStringLiteral("footerPagesHelp"));
    heading->addWidget(help);
    heading->addStretch(1);
    column->addLayout(heading);

    m_model = new RecordTableModel<PageEntity>(pagesColumns(), this);
    m_list = new ListPage(
        tab, m_pages, m_model,
        {.empty = [] { return S::current().PAGES_VIEW_youDontHaveLinksYetPleaseCreateOneFrom(); },
         .filterRow = headingRow,
         .cardColumns = {0, kPageNameColumn, kActionsColumn},
         .card = {.flexValues = {1, 3, 3}, .rowHeight = kRowHeight},
         .rowHeight = kRowHeight,
         .fitRows = true,
         .framed = false});
    m_list->table()->setObjectName(QStringLiteral("pagesTable"));
    m_list->statePanel()->setObjectName(QStringLiteral("pagesState"));
    m_list->setRowActions(kActionsColumn, [this](int row) {
        if (row < 0 || row >= m_pages.rows().size()) return QList<RowAction>{};
        const PageEntity page = m_pages.rows()[row];
        return QList<RowAction>{
            editAction([this, page] { openEditor(page); }, S::current().PAGES_VIEW_editLink()),
            deleteAction([this, id = page.id] { QCoro::connect(deletePage(id), this, [] {}); })};
    });
    return tab;
}

ResponsiveTable* ThemingFooter::pagesTable() const {
    return m_list->table();
}

ListStatePanel* ThemingFooter::pagesState() const {
    return m_list->statePanel();
}

int ThemingFooter::tabIndex() const {
    return m_tabs->currentIndex();
}

QAbstractButton* ThemingFooter::bottomButton() const {
    return qobject_cast<QAbstractButton*>(m_buttons->currentWidget());
}

void ThemingFooter::showTab(int index) {
    m_bodies->setCurrentIndex(index);
    m_buttons->setCurrentIndex(index);
    m_buttons->setVisible(index == 0);
}

void ThemingFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeDesignTabBar(m_tabs, this, m_topSlot, m_bodySlot);
}

void ThemingFooter::followLoading() {
    m_frame->setLoading(!m_look.answered() || !m_pages.answered());
}

ThemingSectionInputs ThemingFooter::managerInputs() const {
    ThemingSectionInputs inputs;
    inputs.themingDept = QStringLiteral("Themingfooter");
    if (m_look.theme()) inputs.currentParameters = m_look.theme()->footerCustomParameters;
    inputs.showStyleDropdown = false;
    inputs.title = S::current().THEMING_FOOTER_pageFooter();
    QPointer<ThemingFooter> self(const_cast<ThemingFooter*>(this));
    inputs.onChanged = [self](const ThemingSubmissionData& data) {
        if (self) self->m_submission = data;
    };
    inputs.onLoaded = [self](const ThemingSubmissionData& data) {
        if (!self) return;
        self->m_submission = data;
        self->m_editor->setLoaded(data);
    };
    return inputs;
}

void ThemingFooter::showTheme() {
    followLoading();
    if (m_manager) {
        m_manager->setInputs(managerInputs());
    } else {
        m_manager = new ThemingSectionManager(managerInputs(), this);
        auto* scroll = static_cast<QScrollArea*>(m_bodies->widget(0));
        scroll->widget()->layout()->addWidget(m_manager);
    }
}

void ThemingFooter::askToUpdate() {
    QPointer<ThemingFooter> self(this);
    themingAlertDialogYesNo(this, S::current().THEMING_FOOTER_updateFooterSettings(), [self] {
        if (self) QCoro::connect(self->updateMerchantFooterTheme(), self.data(), [] {});
    });
}

QCoro::Task<> ThemingFooter::updateMerchantFooterTheme() {
    QPointer<ThemingFooter> self(this);
    const bool saved =
        (co_await m_editor->saveInPlace(
             [](const ThemingSubmissionData& sent) {
                 return pageCalls().updateMerchantFooterTheme(QString::fromStdString(sent.sections.dump()));
             },
             S::current().Theming_updatedSuccessfully()))
            .has_value();
    if (self) m_look.reloadAfterSave(saved);
}

QCoro::Task<> ThemingFooter::deletePage(std::optional<qint64> id) {
    QPointer<ThemingFooter> self(this);
    if (PageAccess::currentPageIsReadOnly()) co_return;
    const S s = S::current();
    if (!co_await confirm(this, kLinkIcon, LiveText(s.PAGES_VIEW_deleteThisLink()),
                          LiveText(s.TABS_footerLinks()), themingConfirmWords()))
        co_return;
    if (!self || !id) co_return; // a page without an id is not sent
    bool deleted = false;
    {
        LoadingHold hold(this);
        const auto answer = co_await pageCalls().deleteMerchantPage(*id);
        if (!self) co_return;
        deleted = !answer.failed() && answer.success() == true;
    }
    if (!deleted) co_return;
    toastSuccessShow(S::current().deletedSuccessfully());
    // Loads may overlap (a delete, then the editor's save): only the newest answer applies.
    m_list->reloadKeepingRows();
}

void ThemingFooter::openEditor(std::optional<PageEntity> page) {
    if (!page && PageAccess::currentPageIsReadOnly()) return;
    auto* editor = new AddEditPages(page ? AddEditMode::edit : AddEditMode::add, std::move(page));
    QPointer<ThemingFooter> self(this);
    pushBuiltForResult(editor, this, [self] {
        if (self) self->m_list->reloadKeepingRows();
    });
}

} // namespace velmora::storefront

#include "moc_theming_footer.cpp"
