#include "features/admin/seo/seo_view.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "core/store_languages.h"
#include "features/admin/admin_look.h"
#include "features/admin/admin_widgets.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/progress_line.h"
#include "ui/section_header.h"
#include "ui/tab_strip.h"
#include "ui/title_widget.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/window_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora::admin {

namespace seo_view {

constexpr IconGlyph kSeoIcon = solidIcon(0xF002);          // magnifying-glass
constexpr IconGlyph kVerificationIcon = solidIcon(0xF3ED); // shield-halved
constexpr IconGlyph kIndexingIcon = solidIcon(0xF0E7);     // bolt
constexpr IconGlyph kCheckIcon = solidIcon(0xF058);        // circle-check

QLabel* note(const QString& text) {
    QLabel* label = wrappedText(text);
    label->setFont(look::seoNoteFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    return label;
}

CustomTextField* codeField(const QString& label, const QString& text, const char* name, QString* kept) {
    CustomTextField::Options options;
    options.label = label;
    options.icon = std::nullopt;
    // A code runs the way its own letters do and starts at the page's side, as the other fields do.
    options.text = text;
    options.onChanged = [kept](const QString& typed) { *kept = typed; };
    auto* field = new CustomTextField(options);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

} // namespace seo_view

QString verificationFileAddress(const std::optional<QString>& indexNowKey) {
    if (!indexNowKey || indexNowKey->isEmpty()) return {};
    return u'/' + *indexNowKey + QStringLiteral(".txt");
}

SeoEntries seoEntries(const SeoSettingsEntity& settings) {
    return {.descriptionEn = settings.metaDescriptionEn.value_or(QString()),
            .descriptionAr = settings.metaDescriptionAr.value_or(QString()),
            .google = settings.googleSiteVerification.value_or(QString()),
            .bing = settings.bingSiteVerification.value_or(QString())};
}

Checked<SeoSettingsEntity> checkSeoSettings(const SeoEntries& entries, const SeoSettingsEntity& loaded) {
    SeoSettingsEntity sent = loaded;
    sent.metaDescriptionEn = entries.descriptionEn;
    sent.metaDescriptionAr = entries.descriptionAr;
    sent.googleSiteVerification = entries.google;
    sent.bingSiteVerification = entries.bing;
    return sent;
}

SeoView::SeoView(SeoEditor editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(std::move(editor)) {
    const S s = S::current();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_narrowCoverage = new QWidget;
    m_narrowCoverageBox = new QVBoxLayout(m_narrowCoverage);
    m_narrowCoverageBox->setContentsMargins(0, 0, 0, look::seoNarrowGap);
    column->addWidget(m_narrowCoverage);

    m_tabs = new TabStrip(
        {.indicator = 0,
         .chosenFill = ThemeColor(&DashboardPalette::color1).withAlpha(qRound(look::seoTabShade * 255)),
         .height = look::seoTabsHeight,
         .expanding = true});
    m_tabs->setObjectName(QStringLiteral("seoTabs"));
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setTabCount(4);
    retranslateTabs();
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget;
    m_storeTab = new QWidget;
    new QVBoxLayout(m_storeTab);
    m_storeTab->layout()->setContentsMargins(0, 0, 0, 0);
    m_listHolder = new QWidget;
    new QVBoxLayout(m_listHolder);
    m_listHolder->layout()->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_storeTab);
    m_pages->addWidget(m_listHolder);
    column->addWidget(m_pages, 1);
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int index) { showTab(index); });

    m_submit = new SubmitButton(
        s.submit(), [this] { QCoro::connect(updateSeoSettings(), this, [] {}); }, false);
    m_submit->setObjectName(QStringLiteral("seoSubmit"));
    m_page = new EditorPage<SeoEntries, SeoSettingsEntity>(
        this, m_entries, [this] { return m_entries; },
        [this](const SeoEntries& typed) { return checkSeoSettings(typed, m_settings); });
    m_page->setSubmitButton(m_submit, [this] { return m_settingsAnswered && !m_settingsMissing; });
    m_wideCoverage = new QWidget;
    m_wideCoverageBox = new QVBoxLayout(m_wideCoverage);
    m_wideCoverageBox->setContentsMargins(0, 0, 0, 0);
    m_frame =
        new TitleWidget(body, false, s.TABS_seo(),
                        {.botChild = m_submit, .loadingBoolToCheck = true, .topChild = m_wideCoverage}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    buildStoreTab();
    showCoverage();
    onWindowResized(this, [this] { placeCoverage(); });
    l10n::onLanguageChanged(this, [this] {
        const S s = S::current();
        m_frame->titleLabel()->setText(s.TABS_seo());
        m_submit->setText(s.submit());
        m_submit->label()->setText(s.submit());
        retranslateTabs();
        buildStoreTab();
        showCoverage();
    });
    QCoro::connect(getSeoSettings(), this, [] {});
    QCoro::connect(getSeoHealth(), this, [] {});
}

void SeoView::retranslateTabs() {
    const S s = S::current();
    m_tabs->setTabTexts({s.SEO_storeSettings(), s.SEO_products(), s.SEO_categories(), s.SEO_pages()});
}

QCoro::Task<> SeoView::getSeoSettings() {
    QPointer<SeoView> self(this);
    const auto answer = co_await api::APICaller::instance().storefront().getSeoSettings();
    if (!self) co_return;
    m_settingsAnswered = true;
    const SeoSettingsEntity* record = answer.failed() ? nullptr : answer.entity();
    m_settingsMissing = record == nullptr;
    m_settings = record ? *record : SeoSettingsEntity{};
    m_entries = seoEntries(m_settings);
    m_page->setLoaded(m_entries);
    buildStoreTab();
    m_frame->setLoading(false);
    showTab(m_tabIndex);
}

QCoro::Task<> SeoView::getSeoHealth() {
    QPointer<SeoView> self(this);
    const auto answer = co_await api::APICaller::instance().storefront().getSeoHealth();
    if (!self) co_return;
    const SeoHealthEntity* record = answer.failed() ? nullptr : answer.entity();
    m_health = record ? std::optional(*record) : std::nullopt;
    showCoverage();
}

QCoro::Task<> SeoView::updateSeoSettings() {
    QPointer<SeoView> self(this);
    if (m_settingsMissing || PageAccess::currentPageIsReadOnly()) co_return;
    const S s = S::current();
    SeoSettingsEntity sent;
    const auto reply = co_await m_page->saveInPlace(
        [&sent](const SeoSettingsEntity& request) {
            sent = request;
            return api::APICaller::instance().storefront().updateSeoSettings(request);
        },
        s.savedSuccessfully(), {.refusedText = s.PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()});
    if (!self || !reply) co_return;
    m_settings = reply->entity() ? *reply->entity() : sent;
    // The server keeps a pasted verification tag as its code: the two code fields show what it kept, and
    // that counts as saved.
    SeoEntries saved = m_page->loaded();
    if (m_settings.googleSiteVerification) {
        saved.google = *m_settings.googleSiteVerification;
        if (CustomTextField* google = codeField(QStringLiteral("googleSiteVerification")))
            google->setText(saved.google);
    }
    if (m_settings.bingSiteVerification) {
        saved.bing = *m_settings.bingSiteVerification;
        if (CustomTextField* bing = codeField(QStringLiteral("bingSiteVerification")))
            bing->setText(saved.bing);
    }
    // The descriptions stay as typed.
    m_settings.metaDescriptionEn = saved.descriptionEn;
    m_settings.metaDescriptionAr = saved.descriptionAr;
    m_page->setLoaded(saved);
    if (m_fileAddress) {
        const QString address = verificationFileAddress(m_settings.indexNowKey);
        m_fileAddress->setText(address);
        m_fileAddress->parentWidget()->setVisible(!address.isEmpty());
    }
}

void SeoView::showTab(int index) {
    m_tabIndex = index;
    if (m_list) {
        m_list->deleteLater();
        m_list = nullptr;
    }
    if (index > 0) {
        m_list = new SeoEntityList(
            index, [this] { QCoro::connect(getSeoHealth(), this, [] {}); }, m_editor);
        m_list->setObjectName(QStringLiteral("seoList%1").arg(index));
        m_listHolder->layout()->addWidget(m_list);
        m_pages->setCurrentWidget(m_listHolder);
    } else {
        m_pages->setCurrentWidget(m_storeTab);
    }
    // Submit belongs to the store tab.
    m_submit->setVisible(index == 0 && m_settingsAnswered);
}

void SeoView::buildStoreTab() {
    const S s = S::current();
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    QLayout* holder = m_storeTab->layout();
    while (QLayoutItem* item = holder->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    m_fileAddress = nullptr;
    auto* scroll = transparentScroll();
    auto* card = new Card;
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
    column->addStretch(1);
    QVBoxLayout* form = card->body();
    form->setSpacing(look::adminFormGap);

    form->addWidget(new Header(
        s.TABS_seo(), seo_view::kSeoIcon,
        {.tooltipTitle = s.TABS_seo(),
         .tooltipDescription = wrappedText(s.SEO_whatIsSeoSeoHelpsSearchEnginesUnderstandTheContent())}));
    form->addWidget(seo_view::note(s.SEO_thisTextAppearsUnderYourStoreNameInGoogleSearch()));
    const auto description = [&](const QString& label, QString* kept, const char* name,
                                 Qt::LayoutDirection direction) {
        QWidget* field =
            descriptionField(label, *kept, name, direction, [kept](const QString& text) { *kept = text; });
        if (auto* box = field->findChild<QPlainTextEdit*>()) {
            box->setPlaceholderText(s.SEO_oneSentenceAboutYourStoreUpTo155Characters());
            box->setFixedHeight(look::seoDescriptionHeight);
            box->setReadOnly(readOnly);
        }
        return field;
    };
    QWidget* arabic = description(s.SEO_metaDescriptionArabic(), &m_entries.descriptionAr,
                                  "metaDescriptionAr", Qt::RightToLeft);
    QWidget* english = description(s.SEO_metaDescriptionEnglish(), &m_entries.descriptionEn,
                                   "metaDescriptionEn", Qt::LeftToRight);
    const QList<QWidget*> shown = localizedFieldOrder<QWidget*>(arabic, english);
    for (QWidget* unused : {arabic, english})
        if (!shown.contains(unused)) delete unused;
    auto* descriptions = new OrientRowColumn(shown);
    descriptions->box()->setSpacing(look::adminFormGap);
    form->addWidget(descriptions);

    form->addWidget(horizontalDivider());
    form->addWidget(
        new Header(s.SEO_siteVerification(), seo_view::kVerificationIcon,
                   {.tooltipTitle = s.SEO_siteVerification(),
                    .tooltipDescription = wrappedText(s.SEO_pasteTheVerificationTagOrCodeGivenToYou())}));
    CustomTextField* google = seo_view::codeField(s.SEO_googleSiteVerification(), m_entries.google,
                                                  "googleSiteVerification", &m_entries.google);
    CustomTextField* bing = seo_view::codeField(s.SEO_bingSiteVerification(), m_entries.bing,
                                                "bingSiteVerification", &m_entries.bing);
    for (CustomTextField* field : {google, bing})
        field->input()->setReadOnly(readOnly);
    auto* codes = new OrientRowColumn({google, bing});
    codes->box()->setSpacing(look::adminFormGap);
    form->addWidget(codes);

    form->addWidget(horizontalDivider());
    form->addWidget(new Header(
        s.SEO_instantIndexing(), seo_view::kIndexingIcon,
        {.tooltipTitle = s.SEO_instantIndexing(),
         .tooltipDescription = wrappedText(s.SEO_tellSearchEnginesImmediatelyWhenAPageChanges())}));
    form->addWidget(seo_view::note(s.SEO_tellSearchEnginesImmediatelyWhenAPageChanges()));
    auto* status = new QWidget;
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    auto* check = new QLabel;
    check->setPixmap(iconPixmap(seo_view::kCheckIcon, look::domainIconSize, look::successGreen));
    statusRow->addWidget(check, 0, Qt::AlignTop);
    statusRow->addWidget(wrappedText(s.SEO_instantIndexingIsActiveChangesAreSentAutomatically()), 1);
    form->addWidget(status);

    auto* file = new QWidget;
    file->setObjectName(QStringLiteral("verificationFileBlock"));
    auto* fileColumn = new QVBoxLayout(file);
    fileColumn->setContentsMargins(0, 0, 0, 0);
    auto* fileLabel = new QLabel(s.SEO_verificationFileAddress());
    fileLabel->setFont(look::seoLabelFont());
    fileColumn->addWidget(fileLabel);
    const QString address = verificationFileAddress(m_settings.indexNowKey);
    m_fileAddress = new QLabel(address);
    m_fileAddress->setObjectName(QStringLiteral("verificationFile"));
    m_fileAddress->setTextFormat(Qt::PlainText);
    m_fileAddress->setLayoutDirection(Qt::LeftToRight);
    m_fileAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fileColumn->addWidget(m_fileAddress);
    fileColumn->addWidget(seo_view::note(s.SEO_thisFileProvesYouOwnTheStoreAddress()));
    file->setVisible(!address.isEmpty()); // the save shows or hides it through the address's parent
    form->addWidget(file);

    scroll->setWidget(content);
    holder->addWidget(scroll);
}

QWidget* SeoView::buildCoverageHeader() {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("seoCoverage"));
    if (!m_health) return holder;
    const S s = S::current();
    const bool wide = isLandscape(this);
    const qint64 percent = std::clamp<qint64>(m_health->coveragePercent.value_or(0), 0, 100);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(s.SEO_coverage() + QStringLiteral(": ") + QString::number(percent) + u'%');
    text->setObjectName(QStringLiteral("seoCoverageText"));
    text->setFont(look::seoLabelFont());
    auto* bar = new ProgressLine;
    bar->setObjectName(QStringLiteral("seoCoverageBar"));
    bar->setValue(double(percent) / 100);
    bar->setFixedHeight(look::seoCoverageBarHeight);
    if (wide) bar->setMaximumWidth(look::seoCoverageBarMaxWidth);
    bar->setColours(&DashboardPalette::color1, look::seoPillGreyFill);
    bar->setRadius(look::seoCoverageBarHeight / 2);
    auto* tip = new WidgetTooltip(wrappedText(s.SEO_everyPageAlreadyHasATitleAndDescription()),
                                  s.SEO_coverage(), {.width = look::seoCoverageTooltipWidth});
    if (wide) line->addStretch(1);
    line->addWidget(text);
    line->addWidget(bar, wide ? 0 : 1);
    line->addWidget(tip);
    return holder;
}

void SeoView::showCoverage() {
    for (QVBoxLayout* box : {m_wideCoverageBox, m_narrowCoverageBox})
        while (QLayoutItem* item = box->takeAt(0)) {
            if (QWidget* widget = item->widget()) widget->deleteLater();
            delete item;
        }
    m_wideCoverageBox->addWidget(buildCoverageHeader());
    m_narrowCoverageBox->addWidget(buildCoverageHeader());
    placeCoverage();
}

void SeoView::placeCoverage() {
    const bool wide = isLandscape(this);
    m_wideCoverage->setVisible(wide);
    m_narrowCoverage->setVisible(!wide && m_health.has_value());
}

bool SeoView::hasChanges() const {
    return m_page->dirty();
}

QPlainTextEdit* SeoView::descriptionBox(const QString& name) const {
    return m_storeTab->findChild<QPlainTextEdit*>(name);
}

CustomTextField* SeoView::codeField(const QString& name) const {
    return m_storeTab->findChild<CustomTextField*>(name);
}

QString SeoView::coverageText() const {
    QVBoxLayout* box = isLandscape(this) ? m_wideCoverageBox : m_narrowCoverageBox;
    QLayoutItem* item = box->itemAt(0);
    const QLabel* text = item && item->widget()
                             ? item->widget()->findChild<QLabel*>(QStringLiteral("seoCoverageText"))
                             : nullptr;
    return text ? text->text() : QString();
}

} // namespace velmora::admin

#include "moc_seo_view.cpp"
