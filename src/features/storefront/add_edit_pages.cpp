#include "features/storefront/add_edit_pages.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "core/session_facts.h"
#include "core/store_languages.h"
#include "features/richeditor/html_editor_pane.h"
#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/rich_editor_toolbar.h"
#include "features/storefront/design_tab_bar.h"
#include "features/storefront/theming_navbar.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/leave_guard.h"
#include "navigation/router.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/page_access.h"
#include "ui/tab_strip.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora::storefront {

namespace add_edit_pages {

constexpr int kLanguageBarWidth = 200;
const QString kArabicTab = QStringLiteral("العربية");
const QString kEnglishTab = QStringLiteral("English");

} // namespace add_edit_pages

using namespace add_edit_pages;

PageEntries pageEntries(const std::optional<PageEntity>& page) {
    if (!page) return {};
    return {.nameEn = page->pageNameEn.value_or(QString()),
            .nameAr = page->pageNameAr.value_or(QString()),
            .contentEn = page->pageContentEn.value_or(QString()),
            .contentAr = page->pageContentAr.value_or(QString())};
}

Checked<PageEntity> checkPage(const PageEntries& entries, std::optional<qint64> id) {
    const S s = S::current();
    if (StoreLanguages::hasEnglish() && entries.nameEn.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("pageNameEn"), s.ADD_EDIT_PAGES_pleaseFillEnglishLinkName()};
    if (StoreLanguages::hasArabic() && entries.nameAr.trimmed().isEmpty())
        return FieldProblem{QStringLiteral("pageNameAr"), s.ADD_EDIT_PAGES_pleaseFillArabicLinkName()};
    PageEntity page;
    page.id = id;
    page.pageNameEn = entries.nameEn;
    page.pageNameAr = entries.nameAr;
    page.pageContentEn = entries.contentEn;
    page.pageContentAr = entries.contentAr;
    return page;
}

AddEditPages::AddEditPages(AddEditMode mode, std::optional<PageEntity> page, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_page(std::move(page))
    , m_interfaceArabic(SessionFacts::currentLocale() == QLatin1String("ar")) {
    setObjectName(QStringLiteral("addEditPages"));
    m_entries = pageEntries(m_page);
    m_editor = new EditorPage<PageEntries, PageEntity>(
        this, m_entries, [this] { return current(); },
        [id = m_page ? m_page->id : std::nullopt](const PageEntries& entries) {
            return checkPage(entries, id);
        });
    m_showArabic = m_interfaceArabic ? StoreLanguages::hasArabic() : !StoreLanguages::hasEnglish();

    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, look::windowBackground);
    setPalette(ground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new richeditor::FullPageEditorTopBar(
        displayTitle(), [this] { QCoro::connect(leave(), this, [] {}); }, this);
    escapePressesBack(this, [this] { return m_bar->backButton(); });
    column->addWidget(m_bar);
    if (hasBothLanguages()) {
        m_tabs = designTabBar([this] { return m_interfaceArabic ? kArabicTab : kEnglishTab; },
                              [this] { return m_interfaceArabic ? kEnglishTab : kArabicTab; },
                              tabOf(m_showArabic));
        m_tabs->setObjectName(QStringLiteral("pagesLanguageBar"));
        connect(m_tabs, &TabStrip::currentChanged, this, [this](int index) {
            const bool arabic = (index == 1) != m_interfaceArabic;
            QCoro::connect(switchLanguage(arabic), this, [] {});
        });
        m_narrowBar = new QWidget(this);
        auto* narrow = new QHBoxLayout(m_narrowBar);
        narrow->setContentsMargins(10, 10, 10, 0);
        column->addWidget(m_narrowBar);
    }
    column->addSpacing(8);
    m_languageSlot = new QVBoxLayout;
    m_languageSlot->setContentsMargins(0, 0, 0, 0);
    m_languageSlot->setSpacing(0);
    column->addLayout(m_languageSlot, 1);
    auto* bottom = new QWidget(this);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(12, 8, 12, 8);
    m_submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(save(), this, [] {}); }, true, std::nullopt, bottom);
    m_submit->setObjectName(QStringLiteral("pageSubmit"));
    bottomRow->addWidget(m_submit);
    column->addWidget(bottom);
    buildLanguage();
    placeTabBar();
}

QString AddEditPages::displayTitle() const {
    const S s = S::current();
    return m_mode == AddEditMode::add ? s.PAGES_VIEW_addNewLink() : s.PAGES_VIEW_editLink();
}

bool AddEditPages::hasChanges() const {
    return m_editor->dirty();
}

PageEntries AddEditPages::current() const {
    PageEntries entries = m_entries;
    // The shown pane's last reported HTML; the other language's as it was captured.
    if (m_pane) (m_showArabic ? entries.contentAr : entries.contentEn) = m_pane->controller()->html();
    return entries;
}

QCoro::Task<> AddEditPages::leave() {
    QPointer<AddEditPages> self(this);
    Router* router = Router::root();
    if (!router) co_return;
    QPointer<Router> navigator(router);
    QPointer<RoutePage> page(router->currentPage());
    // The page reports typing only after a pause: the text typed just before the arrow (or Escape) is
    // asked of it first, so that the discard question sees it.
    if (m_pane) co_await m_pane->controller()->getHtml();
    if (!self || !navigator || !page) co_return;
    // Typed work asks first.
    co_await leaveBack(navigator, page);
}

bool AddEditPages::hasBothLanguages() {
    return StoreLanguages::hasEnglish() && StoreLanguages::hasArabic();
}

void AddEditPages::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTabBar();
}

void AddEditPages::placeTabBar() {
    if (!m_tabs) return;
    // Wide: 200 wide at the end of the top bar; narrow: across the width below it.
    if (isLandscape(this)) {
        if (m_bar->trailing() == m_tabs) return;
        m_narrowBar->layout()->removeWidget(m_tabs);
        m_tabs->setFixedWidth(kLanguageBarWidth);
        m_bar->setTrailing(m_tabs);
        m_narrowBar->hide();
    } else {
        if (m_tabs->parentWidget() == m_narrowBar) return;
        if (m_bar->trailing() == m_tabs) {
            m_tabs->setParent(nullptr);
            m_bar->setTrailing(nullptr);
        }
        m_tabs->setMinimumWidth(0);
        m_tabs->setMaximumWidth(QWIDGETSIZE_MAX);
        m_narrowBar->layout()->addWidget(m_tabs);
        m_narrowBar->show();
        m_tabs->show();
    }
}

void AddEditPages::buildLanguage() {
    // The name field and a fresh pane of the shown language, from the contents kept for it.
    const S s = S::current();
    if (m_name) {
        (m_name->objectName() == u"pageNameAr" ? m_entries.nameAr : m_entries.nameEn) = m_name->text();
        m_name->deleteLater();
    }
    if (m_pane) m_pane->deleteLater();
    const bool arabic = m_showArabic;
    m_name = new CustomTextField(
        {.label = arabic ? s.ADD_EDIT_PAGES_linkNameArabic() : s.ADD_EDIT_PAGES_linkNameEnglish(),
         .hint = arabic ? QStringLiteral("سياسة الاسترجاع") : QStringLiteral("Return Policy"),
         .readOnly = PageAccess::currentPageIsReadOnly(),
         .textDirection = arabic ? Qt::RightToLeft : Qt::LeftToRight,
         .text = arabic ? m_entries.nameAr : m_entries.nameEn},
        this);
    m_name->setObjectName(arabic ? QStringLiteral("pageNameAr") : QStringLiteral("pageNameEn"));
    connect(m_name->input(), &QLineEdit::textChanged, this,
            [this, arabic](const QString& text) { (arabic ? m_entries.nameAr : m_entries.nameEn) = text; });
    auto* nameRow = new QWidget(this);
    auto* nameLine = new QHBoxLayout(nameRow);
    nameLine->setContentsMargins(12, 0, 12, 0);
    nameLine->addWidget(m_name);
    m_paneStart = arabic ? m_entries.contentAr : m_entries.contentEn;
    m_pane = new richeditor::HtmlEditorPane(m_paneStart, arabic, this);
    m_pane->setObjectName(arabic ? QStringLiteral("paneAr") : QStringLiteral("paneEn"));
    while (QLayoutItem* item = m_languageSlot->takeAt(0)) {
        if (QWidget* old = item->widget(); old && old != m_name && old != m_pane) old->deleteLater();
        delete item;
    }
    m_languageSlot->addWidget(nameRow);
    m_languageSlot->addWidget(m_pane, 1);
}

void AddEditPages::showLanguage(bool arabic) {
    if (m_tabs) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(tabOf(arabic));
    }
    if (arabic == m_showArabic) return;
    m_showArabic = arabic;
    buildLanguage();
}

QCoro::Task<> AddEditPages::switchLanguage(bool arabic) {
    QPointer<AddEditPages> self(this);
    if (arabic == m_showArabic) co_return;
    if (m_busy) {
        // The tap is undone while a switch or a save runs.
        const QSignalBlocker quiet(m_tabs);
        if (m_tabs) m_tabs->setCurrentIndex(tabOf(m_showArabic));
        co_return;
    }
    m_busy = true;
    co_await captureHtml();
    if (!self) co_return;
    m_busy = false;
    showLanguage(arabic);
}

QCoro::Task<> AddEditPages::captureHtml() {
    QPointer<AddEditPages> self(this);
    QPointer<richeditor::HtmlEditorPane> pane(m_pane);
    if (!pane) co_return;
    const bool arabic = m_showArabic;
    // A pane that reported no edit gives the content it opened with as the editor writes it: that is
    // still what the page opened with.
    const bool untouched = pane->controller()->html() == m_paneStart;
    const QString html = co_await pane->getHtml();
    if (!self) co_return;
    QString PageEntries::*content = arabic ? &PageEntries::contentAr : &PageEntries::contentEn;
    m_entries.*content = html;
    if (untouched) {
        PageEntries loaded = m_editor->loaded();
        loaded.*content = html;
        m_editor->setLoaded(loaded);
    }
}

QCoro::Task<> AddEditPages::save() {
    QPointer<AddEditPages> self(this);
    if (m_busy) co_return;
    m_busy = true;
    struct Clear {
        QPointer<AddEditPages> page;
        ~Clear() {
            if (page) page->m_busy = false;
        }
    } clear{self};
    co_await captureHtml();
    if (!self) co_return;
    // A missing name shows its language first, so that the check's field is there to take the focus.
    if (const Checked<PageEntity> checked = m_editor->check(); !checked)
        showLanguage(checked.problem().field == u"pageNameAr");
    const bool adding = m_mode == AddEditMode::add;
    const S s = S::current();
    co_await m_editor->submit(
        [adding](const PageEntity& page) {
            auto& calls = api::APICaller::instance().storefront();
            return adding ? calls.createMerchantPage(page) : calls.updateMerchantPage(page);
        },
        adding ? s.ADD_EDIT_PAGES_linkCreatedSuccessfully() : s.ADD_EDIT_PAGES_linkEditedSuccessfully());
}

} // namespace velmora::storefront

#include "moc_add_edit_pages.cpp"
