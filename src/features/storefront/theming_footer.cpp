#include "features/storefront/theming_footer.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "core/store_languages.h"
#include "features/storefront/add_edit_pages.h"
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

namespace {

constexpr IconGlyph kLinkIcon = solidIcon(0xF0C1);
constexpr int kIdWidth = 50, kActionsWidth = 160, kRowHeight = 95, kActionSize = 45, kActionIcon = 24;
constexpr int kPageNameColumn = 1, kActionsColumn = 2;

api::StorefrontEndpoints& pageCalls() {
    return api::APICaller::instance().storefront();
}

QCoro::Task<ListAnswer<PageEntity>> loadPages(ListRequest<NoListFilter>) {
    const auto answer = co_await pageCalls().getMerchantPages();
    if (answer.failed() || !answer.entity()) co_return {};
    co_return *answer.entity();
}

} // namespace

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
    m_tabs =
        new DesignTabBar([] { return S::current().THEMING_theming(); },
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
    connect(m_tabs, &DesignTabBar::currentChanged, this, [this](int index) { showTab(index); });
    showTab(m_tabs->currentIndex());
    m_tabs->place(this, m_topSlot, m_bodySlot);
    // The frame's loading look lasts until both the theme and the pages have answered.
    connect(&m_pages, &ListQueryBase::changed, this, [this] {
        m_model->setRows(m_pages.rows());
        followLoading();
    });
    l10n::onLanguageChanged(this, [this, update] {
        const S t = S::current();
        m_frame->titleLabel()->setText(t.THEMING_FOOTER_pageFooter());
        update->setText(t.THEMING_update());
        update->label()->setText(t.THEMING_update());
        m_state->setTexts({.empty = t.PAGES_VIEW_youDontHaveLinksYetPleaseCreateOneFrom()});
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
            if (!m_theme) return SiteLook::notLoaded();
            if (!shown) return FieldProblem{}; // the sections have not loaded: nothing to save
            return *shown;
        });
    followLoading();
    QCoro::connect(getMerchantTheme(), this, [] {});
    QCoro::connect(m_pages.reload(), this, [] {});
}

bool ThemingFooter::hasChanges() const {
    return m_editor->dirty();
}

QWidget* ThemingFooter::buildPagesTab() {
    const S s = S::current();
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("footerPagesTab"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(0);
    auto* header = new Header(s.TABS_footerLinks(), kLinkIcon, tab);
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
    auto* help = new WidgetTooltip(helpText, s.TABS_footerLinks(), {}, tab);
    help->setObjectName(QStringLiteral("footerPagesHelp"));
    heading->addWidget(help);
    heading->addStretch(1);
    column->addLayout(heading);
    column->addSpacing(12);

    QList<RecordColumn<PageEntity>> columns = pagesColumns();
    columns[kActionsColumn].mark = [this](const PageEntity& page) { return rowActions(page); };
    m_model = new RecordTableModel<PageEntity>(columns, this);
    m_table = new ResponsiveTable(m_model, {0, kPageNameColumn, kActionsColumn},
                                  {.flexValues = {1, 3, 3}, .rowHeight = kRowHeight}, tab);
    m_table->setObjectName(QStringLiteral("pagesTable"));
    m_table->table()->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->table()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_state = new ListStatePanel(tab);
    m_state->setObjectName(QStringLiteral("pagesState"));
    m_state->setTexts({.empty = s.PAGES_VIEW_youDontHaveLinksYetPleaseCreateOneFrom()});
    bindStatePanel(m_state, &m_pages);
    column->addWidget(m_state);
    column->addWidget(m_table, 1);
    connect(&m_pages, &ListQueryBase::changed, m_table,
            [this] { m_table->setVisible(!m_pages.rows().isEmpty()); });
    m_table->setVisible(false);
    return tab;
}

QWidget* ThemingFooter::rowActions(const PageEntity& page) {
    const S s = S::current();
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setAlignment(Qt::AlignCenter);
    auto* edit = new ActionButton(
        AppTheme::dashEditButtonColor, AppTheme::dashEditIcon, [this, page] { openEditor(page); },
        {.title = s.PAGES_VIEW_editLink(), .size = kActionSize, .iconSize = kActionIcon}, cell);
    edit->setObjectName(QStringLiteral("editPage"));
    auto* remove = new ActionButton(
        AppTheme::dashDeleteButtonColor, AppTheme::dashDeleteIcon,
        [this, id = page.id] { QCoro::connect(deletePage(id), this, [] {}); },
        {.title = s.delete_(), .requiresEdit = true, .size = kActionSize, .iconSize = kActionIcon}, cell);
    remove->setObjectName(QStringLiteral("deletePage"));
    line->addWidget(edit);
    line->addWidget(remove);
    return cell;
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
    m_tabs->place(this, m_topSlot, m_bodySlot);
}

void ThemingFooter::followLoading() {
    m_frame->setLoading(!m_themeAnswered || !m_pages.answered());
}

ThemingSectionInputs ThemingFooter::managerInputs() const {
    ThemingSectionInputs inputs;
    inputs.themingDept = QStringLiteral("Themingfooter");
    if (m_theme) inputs.currentParameters = m_theme->footerCustomParameters;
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

QCoro::Task<> ThemingFooter::getMerchantTheme() {
    QPointer<ThemingFooter> self(this);
    const int number = ++m_loads;
    const auto answer = co_await pageCalls().getMerchantTheme();
    if (!self || number != m_loads) co_return;
    m_themeAnswered = true;
    m_theme = api::StorefrontEndpoints::themeOf(answer);
    m_failed = !m_theme;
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
    const Checked<ThemingSubmissionData> checked = m_editor->check();
    if (!checked) {
        editor_pages::showProblem(this, checked.problem());
        if (!m_theme && m_failed) QCoro::connect(getMerchantTheme(), this, [] {});
        co_return;
    }
    const ThemingSubmissionData sent = checked.request();
    bool saved = false;
    {
        LoadingHold hold(this);
        const auto answer =
            co_await pageCalls().updateMerchantFooterTheme(QString::fromStdString(sent.sections.dump()));
        if (!self) co_return;
        saved = !answer.failed() && answer.success() == true;
    }
    if (!saved) co_return;
    m_editor->setLoaded(sent);
    toastSuccessShow(S::current().Theming_updatedSuccessfully());
    QCoro::connect(getMerchantTheme(), this, [] {});
}

QCoro::Task<> ThemingFooter::deletePage(std::optional<qint64> id) {
    QPointer<ThemingFooter> self(this);
    if (PageAccess::currentPageIsReadOnly()) co_return;
    const S s = S::current();
    if (!co_await confirm(this, kLinkIcon, s.PAGES_VIEW_deleteThisLink(), s.TABS_footerLinks())) co_return;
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
    QCoro::connect(m_pages.reload(), this, [] {});
}

void ThemingFooter::openEditor(std::optional<PageEntity> page) {
    if (!page && PageAccess::currentPageIsReadOnly()) return;
    auto* editor = new AddEditPages(page ? AddEditMode::edit : AddEditMode::add, std::move(page));
    QPointer<ThemingFooter> self(this);
    pushBuiltForResult(editor, this, [self] {
        if (self) QCoro::connect(self->m_pages.reload(), self.data(), [] {});
    });
}

} // namespace velmora::storefront

#include "moc_theming_footer.cpp"
