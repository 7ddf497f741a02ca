#include "features/storefront/page_theming_editors.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "features/storefront/site_look.h"
#include "features/storefront/storefront_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/custom_switch.h"
#include "ui/fit_text_label.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"

#include <QBoxLayout>
#include <QFrame>
#include <QScrollArea>

namespace velmora::storefront {

namespace page_theming {

api::StorefrontEndpoints& calls() {
    return api::APICaller::instance().storefront();
}

// A page whose saved style and parameters are two fields of the theme, saved with `update`.
template <class Update>
PageThemingSetup page(const char* screen, const char* department, QString (S::*title)() const,
                      QString (S::*confirmation)() const, std::optional<qint64> MerchantThemeEntity::*style,
                      std::optional<QString> MerchantThemeEntity::*parameters, Update update) {
    PageThemingSetup setup;
    setup.screen = QLatin1String(screen);
    setup.department = QLatin1String(department);
    setup.title = [title] { return (S::current().*title)(); };
    setup.confirmation = [confirmation] { return (S::current().*confirmation)(); };
    setup.savedStyle = [style](const MerchantThemeEntity& theme) { return theme.*style; };
    setup.savedParameters = [parameters](const MerchantThemeEntity& theme) { return theme.*parameters; };
    setup.update = [update](const QString& text, qint64 styleID) { return (calls().*update)(text, styleID); };
    return setup;
}

QList<PageThemingSetup> buildSpecs() {
    using E = MerchantThemeEntity;
    using A = api::StorefrontEndpoints;
    QList<PageThemingSetup> setups;
    PageThemingSetup general;
    general.screen = QStringLiteral("ThemingGeneralSettingsPage");
    general.department = QStringLiteral("Theminggeneral");
    general.title = [] { return S::current().THEMING_GENERAL_generalSettings(); };
    general.confirmation = [] { return S::current().THEMING_GENERAL_updateGeneralSettings(); };
    general.savedStyle = [](const E&) { return std::optional<qint64>(); };
    general.savedParameters = [](const E& theme) { return theme.generalCustomParameters; };
    general.update = [](const QString& text, qint64) { return calls().updateMerchantGeneralSettings(text); };
    general.showStyleDropdown = false;
    general.hiddenToolKeys = {QStringLiteral("FloatingWhatsappButton")};
    general.help = [] {
        return S::current()
            .HOWTO_THEMING_themingDeterminesYourWebsitesVisualAppearanceAllowingYouToCustomize();
    };
    setups.append(general);
    setups.append(page("ThemingProductCard", "Themingproduct", &S::THEMING_PRODUCT_CARD_productCard,
                       &S::THEMING_PRODUCT_CARD_updateProductCardSettings, &E::productStyleID,
                       &E::productCustomParameters, &A::updateMerchantProductTheme));
    setups.append(page("ThemingCart", "Themingcart", &S::THEMING_CART_cart,
                       &S::THEMING_CART_updateCartSettings, &E::cartStyleID, &E::cartCustomParameters,
                       &A::updateMerchantCartTheme));
    setups.append(page("ThemingProductsPage", "Themingproductspage", &S::THEMING_PRODUCTS_PAGE_productsPage,
                       &S::THEMING_PRODUCTS_PAGE_updateProductsPageSettings, &E::productsPageStyleID,
                       &E::productsPageCustomParameters, &A::updateMerchantProductsPageTheme));
    PageThemingSetup details = page(
        "ThemingProductDetailsPage", "Themingproductdetails", &S::THEMING_PRODUCT_DETAILS_productDetailsPage,
        &S::THEMING_PRODUCT_DETAILS_updateProductDetailsPageSettings, &E::productDetailsStyleID,
        &E::productDetailsCustomParameters, &A::updateMerchantProductTheme);
    details.similarProducts = true; // saved with its own call, with the strip's two values
    setups.append(details);
    setups.append(page("ThemingSummaryPage", "Themingsummary", &S::THEMING_SUMMARY_summaryPage,
                       &S::THEMING_SUMMARY_updateSummaryPageSettings, &E::summaryStyleID,
                       &E::summaryCustomParameters, &A::updateMerchantSummaryTheme));
    setups.append(page("ThemingBankTransferPage", "Themingbanktransfer",
                       &S::THEMING_BANKTRANSFER_bankTransferPage,
                       &S::THEMING_BANKTRANSFER_updateBankTransferPageSettings, &E::bankTransferStyleID,
                       &E::bankTransferCustomParameters, &A::updateMerchantBankTransferTheme));
    PageThemingSetup ratings =
        page("ThemingRatingsPage", "Themingratingspage", &S::TABS_ratingsPage, &S::RATINGS_updatePageSettings,
             &E::ratingsPageStyleID, &E::ratingsPageCustomParameters, &A::updateMerchantRatingsPageTheme);
    ratings.styleWhenUnsaved = 1;
    setups.append(ratings);
    setups.append(page("ThemingLoginPage", "Theminglogin", &S::THEMING_LOGIN_loginPage,
                       &S::THEMING_LOGIN_updateLoginPageSettings, &E::loginStyleID, &E::loginCustomParameters,
                       &A::updateMerchantLoginTheme));
    setups.append(page("ThemingProfilePage", "Themingprofile", &S::THEMING_PROFILE_profilePage,
                       &S::THEMING_PROFILE_updateProfilePageSettings, &E::profileStyleID,
                       &E::profileCustomParameters, &A::updateMerchantProfileTheme));
    return setups;
}

} // namespace page_theming

using namespace page_theming;

const QList<PageThemingSetup>& pageThemingSetups() {
    static const QList<PageThemingSetup> setups = buildSpecs();
    return setups;
}

const PageThemingSetup* pageThemingSetup(const QString& screen) {
    for (const PageThemingSetup& setup : pageThemingSetups())
        if (setup.screen == screen) return &setup;
    return nullptr;
}

PageThemingEditor::PageThemingEditor(const PageThemingSetup& setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(setup) {
    setObjectName(QStringLiteral("pageThemingEditor"));
    auto* scroll = transparentScroll();
    scroll->setObjectName(QStringLiteral("pageThemingBody"));
    auto* body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->setAlignment(Qt::AlignTop);
    if (m_setup.help)
        m_column->addWidget(new DesignPageHelp(
            m_setup.help(), QMargins(look::themeViewWideMargin, 0, look::themeViewWideMargin, 8)));
    scroll->setWidget(body);
    body->setAutoFillBackground(false); // setWidget turned it on: the page's own background shows
    auto* updateButton = new SubmitButton(
        S::current().THEMING_update(), [this] { askToUpdate(); }, true);
    updateButton->setObjectName(QStringLiteral("themingUpdate"));
    m_frame = new TitleWidget(scroll, false, m_setup.title(),
                              {.botChild = updateButton, .loadingBoolToCheck = true});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_page = new EditorPage<PageThemingEntries, PageThemingEntries>(
        this, entries(), [this] { return entries(); },
        [this](const PageThemingEntries& shown) -> Checked<PageThemingEntries> {
            if (!m_look.theme()) return SiteLook::notLoaded();
            if (!shown.main) return FieldProblem{}; // the sections have not loaded: nothing to save
            return shown;
        });
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    m_look.load();
}

bool PageThemingEditor::hasChanges() const {
    return m_page->dirty();
}

PageThemingEntries PageThemingEditor::entries() const {
    return {.main = m_submission,
            .similarOn = m_similarOn,
            .similar = m_similarOn ? m_similarSubmission : std::nullopt};
}

void PageThemingEditor::settle(
    const std::function<void(PageThemingEntries& loaded, const PageThemingEntries& shown)>& part) {
    PageThemingEntries loaded = m_page->loaded();
    part(loaded, entries());
    m_page->setLoaded(std::move(loaded));
}

void PageThemingEditor::retranslate() {
    m_frame->titleLabel()->setText(m_setup.title());
    if (auto* help = findChild<DesignPageHelp*>())
        help->setHelpText(m_setup.help ? m_setup.help() : QString());
    if (auto* button = findChild<SubmitButton*>(QStringLiteral("themingUpdate"))) {
        button->setText(S::current().THEMING_update());
        button->label()->setText(S::current().THEMING_update());
    }
    if (m_setup.similarProducts && m_similarOn) setSimilarProducts(true); // the strip's title follows too
}

ThemingSectionInputs PageThemingEditor::mainInputs() const {
    ThemingSectionInputs inputs;
    inputs.themingDept = m_setup.department;
    if (const auto& theme = m_look.theme()) {
        inputs.currentParameters = m_setup.savedParameters(*theme);
        inputs.currentStyleID = m_setup.savedStyle(*theme);
    }
    if (!inputs.currentStyleID) inputs.currentStyleID = m_setup.styleWhenUnsaved;
    inputs.showStyleDropdown = m_setup.showStyleDropdown;
    inputs.title = m_setup.title();
    QPointer<PageThemingEditor> self(const_cast<PageThemingEditor*>(this));
    inputs.onChanged = [self](const ThemingSubmissionData& data) {
        if (self) self->m_submission = data;
    };
    inputs.onLoaded = [self](const ThemingSubmissionData& data) {
        if (!self) return;
        self->m_submission = data;
        self->settle(
            [](PageThemingEntries& loaded, const PageThemingEntries& shown) { loaded.main = shown.main; });
    };
    inputs.hiddenToolKeys = m_setup.hiddenToolKeys;
    return inputs;
}

ThemingSectionInputs PageThemingEditor::similarInputs() const {
    ThemingSectionInputs inputs;
    inputs.themingDept = QStringLiteral("Themingmenulist");
    if (const auto& theme = m_look.theme()) {
        inputs.currentParameters = theme->productDetailsSimilarProductsCustomParameters;
        inputs.currentStyleID = theme->productDetailsSimilarProductsStyleID;
    }
    inputs.title = S::current().THEMING_PRODUCT_DETAILS_similarProducts();
    QPointer<PageThemingEditor> self(const_cast<PageThemingEditor*>(this));
    inputs.onChanged = [self](const ThemingSubmissionData& data) {
        if (self) self->m_similarSubmission = data;
    };
    // The strip's sections count as loaded only where the strip was saved as shown.
    inputs.onLoaded = [self](const ThemingSubmissionData& data) {
        if (!self) return;
        self->m_similarSubmission = data;
        self->settle([](PageThemingEntries& loaded, const PageThemingEntries& shown) {
            if (loaded.similarOn) loaded.similar = shown.similar;
        });
    };
    return inputs;
}

void PageThemingEditor::showTheme() {
    m_frame->setLoading(false);
    if (m_manager) {
        m_manager->setInputs(mainInputs());
    } else {
        m_manager = new ThemingSectionManager(mainInputs(), this);
        m_column->addWidget(m_manager);
    }
    if (!m_setup.similarProducts) return;
    if (!m_similarRow) {
        m_similarRow = new QWidget;
        m_similarRow->setObjectName(QStringLiteral("similarProductsRow"));
        auto* column = new QVBoxLayout(m_similarRow);
        column->setContentsMargins(look::themeViewWideMargin, 0, look::themeViewWideMargin, 0);
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        column->addWidget(line);
        m_column->addWidget(m_similarRow);
    }
    // Every answer tells again whether the page has the strip.
    setSimilarProducts(m_look.theme() && m_look.theme()->productDetailsSimilarProductsStyleID.has_value());
    settle([](PageThemingEntries& loaded, const PageThemingEntries& shown) {
        loaded.similarOn = shown.similarOn;
    });
}

void PageThemingEditor::setSimilarProducts(bool on) {
    m_similarOn = on;
    if (!on) m_similarSubmission.reset();
    auto* column = static_cast<QVBoxLayout*>(m_similarRow->layout());
    if (m_similarSwitch) {
        column->removeWidget(m_similarSwitch);
        m_similarSwitch->deleteLater();
    }
    QPointer<PageThemingEditor> self(this);
    m_similarSwitch = new CustomSwitch(
        [self](bool value) {
            if (self) self->setSimilarProducts(value);
        },
        on,
        {.title = S::current().THEMING_PRODUCT_DETAILS_similarProducts(),
         .enable = !PageAccess::currentPageIsReadOnly()});
    m_similarSwitch->setObjectName(QStringLiteral("similarProductsSwitch"));
    column->insertWidget(1, m_similarSwitch);
    if (on && !m_similarManager) {
        m_similarManager = new ThemingSectionManager(similarInputs(), this);
        m_column->addWidget(m_similarManager);
    } else if (on) {
        m_similarManager->setInputs(similarInputs());
    } else if (m_similarManager) {
        m_column->removeWidget(m_similarManager);
        m_similarManager->deleteLater();
        m_similarManager = nullptr;
    }
}

void PageThemingEditor::askToUpdate() {
    QPointer<PageThemingEditor> self(this);
    themingAlertDialogYesNo(this, m_setup.confirmation(), [self] {
        if (self) QCoro::connect(self->update(), self.data(), [] {});
    });
}

QCoro::Task<> PageThemingEditor::update() {
    QPointer<PageThemingEditor> self(this);
    const auto send = [this](PageThemingEntries sent) -> QCoro::Task<SaveAnswer> {
        const QString text = QString::fromStdString(sent.main->sections.dump());
        if (m_setup.similarProducts) {
            api::ProductDetailsThemeRequest request{.styleId = sent.main->styleID.value_or(0),
                                                    .customParameters = text};
            if (sent.similar) {
                request.similarProductsStyleId = sent.similar->styleID;
                request.similarProductsCustomParameters =
                    QString::fromStdString(sent.similar->sections.dump());
            }
            const auto answer = co_await calls().updateMerchantProductDetailsTheme(request);
            co_return SaveAnswer{.refused = answer.failed()};
        }
        const auto answer = co_await m_setup.update(text, sent.main->styleID.value_or(0));
        co_return SaveAnswer{.refused = answer.failed()};
    };
    const bool saved =
        (co_await m_page->saveInPlace(send, S::current().Theming_updatedSuccessfully())).has_value();
    if (self) m_look.reloadAfterSave(saved);
}

} // namespace velmora::storefront

#include "moc_page_theming_editors.cpp"
