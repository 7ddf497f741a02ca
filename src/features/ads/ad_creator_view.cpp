#include "features/ads/ad_creator_view.h"

#include "api/ads_endpoints.h"
#include "api/ai_console_endpoints.h"
#include "api/api_caller.h"
#include "core/clock.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "l10n/counted_text.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "navigation/router.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/fit_text_label.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/literal_text.h"
#include "ui/loading_overlay.h"
#include "ui/question.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora::ads {

namespace ad_creator {

// The save sent when the page goes waits for a save still on its way, so that it carries the id a new
// ad's first save returns instead of making a second draft.
QCoro::Task<> saveOnDisposal(std::shared_ptr<DraftSaves> saves, Json body) {
    while (saves->running)
        co_await qCoro(saves.get(), &DraftSaves::finished);
    if (saves->draftId) body["Id"] = *saves->draftId;
    const auto answer = co_await api::APICaller::instance().ads().saveAdDraft(std::move(body), false);
    Q_UNUSED(answer);
}

QStringList urlTexts(const Json& list) {
    QStringList out;
    if (!list.is_array()) return out;
    for (const Json& item : list) {
        const QString text = item.is_string() ? toQString(item.get<std::string>())
                             : item.is_null() ? QString()
                                              : toQString(item.dump());
        if (!text.isEmpty()) out.append(text);
    }
    return out;
}

// The layout breakpoints the page is built for; a resize across one builds it again.
int layoutKey(int width) {
    return (width >= look::adStepperMinWidth ? 1 : 0) | (width >= look::adFooterRowMinWidth ? 2 : 0) |
           (width >= look::adPreviewMinWidth ? 4 : 0);
}

} // namespace ad_creator

AdCreatorView::AdCreatorView(std::optional<qint64> draftId, QWidget* parent)
    : QWidget(parent)
    , m_openedDraftId(draftId)
    , m_saves(std::make_shared<DraftSaves>()) {
    m_autosave.setSingleShot(true);
    m_estimateTimer.setSingleShot(true);
    m_searchTimer.setSingleShot(true);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] { QCoro::connect(runSearch(), this, [] {}); });
    connect(&m_progressTicker, &QTimer::timeout, this, [this] { tickProgress(); });
    connect(&m_autosave, &QTimer::timeout, this,
            [this] { QCoro::connect(saveDraft(false), this, [](bool) {}); });
    connect(&m_estimateTimer, &QTimer::timeout, this, [this] { QCoro::connect(runEstimate(), this, [] {}); });

    m_page = new QWidget;
    m_pageColumn = new QVBoxLayout(m_page);
    m_pageColumn->setContentsMargins(0, 0, 0, 0);
    m_pageColumn->setSpacing(0);
    m_frame = new TitleWidget(m_page, false, QString(),
                              TitleWidget::Options{.noPadding = true, .paddedHeader = true});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    m_frame->setLoading(true);
    redraw();
    l10n::onLanguageChanged(this, [this] { redraw(); });
    QCoro::connect(load(draftId), this, [] {});
}

AdCreatorView::~AdCreatorView() {
    m_autosave.stop();
    m_estimateTimer.stop();
    m_searchTimer.stop();
    m_progressTicker.stop();
    if (!m_state.leaving && m_state.dirty && hasContent(m_state))
        QCoro::connect(ad_creator::saveOnDisposal(m_saves, adPayload(m_state)), QCoreApplication::instance(),
                       [] {});
}

void AdCreatorView::showLoadError(l10n::InlineText text) {
    m_loadErrorText = text;
    m_state.loadError = text.text();
}

QCoro::Task<> AdCreatorView::load(std::optional<qint64> draftId) {
    QPointer<AdCreatorView> self(this);
    api::AdsEndpoints& ads = api::APICaller::instance().ads();
    const auto connection = co_await ads.getAdsConnection();
    if (!self) co_return;
    if (connection.failed() || !connection.entity() || connection.entity()->connected != true) {
        if (const AdsConnectionEntity* entity = connection.entity()) m_state.connection = *entity;
        m_state.loading = false;
        showLoadError({.en = "Connect your ad account first, on the Ads page.",
                       .ar = "اربط حسابك الإعلاني أولاً من صفحة الإعلانات."});
        redraw();
        co_return;
    }
    m_state.connection = *connection.entity();
    m_state.adAccountId = m_state.connection->adAccountId;
    m_state.pageId = m_state.connection->pageId;

    auto pictures = ads.getRecentAdImages();
    auto autoReply = api::APICaller::instance().aiConsole().getAiAutoReply();
    auto occasions = ads.getAdOccasions();

    if (draftId) {
        const auto draft = co_await ads.getLaunchedAd(*draftId);
        if (!self) co_return;
        const LaunchedAdEntity* ad = draft.entity();
        if (!draft.failed() && ad && ad->status == QStringLiteral("DRAFT")) {
            applyDraft(m_state, *ad);
            m_saves->draftId = m_state.savedDraftId;
        } else if (!draft.failed() && ad) {
            showLoadError({.en = "This ad was already created. Manage it from the Ads page.",
                           .ar = "تم إنشاء هذا الإعلان. أدِره من صفحة الإعلانات."});
        } else if (!draft.failed() && !draft.message().isEmpty()) {
            m_state.loadError = draft.message();
        } else {
            showLoadError({.en = "Draft not found.", .ar = "المسودة غير موجودة."});
        }
    }
    if (m_state.questions.isEmpty()) m_state.questions = {QString(), QString()};

    const auto pictureList = co_await pictures;
    if (!self) co_return;
    const auto autoReplyState = co_await autoReply;
    if (!self) co_return;
    const auto occasionList = co_await occasions;
    if (!self) co_return;
    m_state.recentImages = pictureList.failed() ? QStringList() : ad_creator::urlTexts(pictureList.raw());
    m_state.autoReplyOn = autoReplyState.failed() || !autoReplyState.entity()
                              ? std::nullopt
                              : std::optional<bool>(*autoReplyState.entity());
    m_state.occasions =
        occasionList.failed() || !occasionList.entity() ? QList<AdOccasionEntity>() : *occasionList.entity();
    m_state.loading = false;
    redraw();
    if (m_state.loadError) co_return;
    if (!m_state.locations.isEmpty()) estimateSoon();
    if (m_state.step == 3) QCoro::connect(loadCheck(), this, [] {});
}

void AdCreatorView::goTo(int index) {
    if (index == m_state.step || index < 0 || index >= kAdSteps) return;
    m_state.step = index;
    m_state.previewTab = tabForStep(m_state, index);
    redraw(true);
    changed();
    if (index == 2 && !m_state.estimate) estimateSoon();
    if (index == 3) QCoro::connect(loadCheck(), this, [] {});
}

void AdCreatorView::next() {
    const Checked<int> step = checkStep(m_state, m_state.step);
    if (!step) {
        showFieldProblem(this, step.problem());
        return;
    }
    goTo(*step);
}

void AdCreatorView::changed() {
    if (m_state.leaving || m_state.loading) return;
    m_state.dirty = true;
    ++m_changeSerial;
    Clock::start(m_autosave, look::adAutosaveMs);
}

QCoro::Task<bool> AdCreatorView::saveDraft(bool showToast) {
    if (m_state.leaving && !showToast) co_return false;
    if (!hasContent(m_state)) {
        if (showToast)
            toastErrorShow(
                l10n::InlineText{"Add something to the ad first.", "أضف شيئاً إلى الإعلان أولاً."}.text());
        co_return false;
    }
    if (m_state.saving) {
        m_state.saveAgain = true;
        co_return false;
    }
    QPointer<AdCreatorView> self(this);
    const std::shared_ptr<DraftSaves> saves = m_saves;
    m_state.saving = true;
    saves->running = true;
    refreshSaveStatus();
    const quint64 serial = m_changeSerial;
    Json body = adPayload(m_state);
    const auto answer = co_await api::APICaller::instance().ads().saveAdDraft(std::move(body), showToast);
    const LaunchedAdEntity* saved = answer.failed() ? nullptr : answer.entity();
    if (saved && saved->id) saves->draftId = saved->id;
    if (self) {
        m_state.saving = false;
        if (saved) {
            m_state.savedDraftId = saves->draftId;
            m_state.savedAt = QDateTime::currentDateTime();
            // An edit made while the body was on its way is still to be saved.
            if (serial == m_changeSerial) m_state.dirty = false;
        }
        refreshSaveStatus();
    }
    saves->running = false;
    emit saves->finished();
    if (!self) co_return saved != nullptr;
    if (m_state.saveAgain) {
        m_state.saveAgain = false;
        co_return co_await saveDraft(showToast);
    }
    co_return saved != nullptr;
}

QCoro::Task<> AdCreatorView::saveAndLeave() {
    QPointer<AdCreatorView> self(this);
    m_autosave.stop();
    const bool saved = co_await saveDraft(true);
    if (!self || !saved) co_return;
    m_state.leaving = true;
    toastSuccessShow(l10n::InlineText{"Saved as draft. Continue it any time from Ads.",
                                      "حُفظ كمسودة. أكمله متى شئت من صفحة الإعلانات."}
                         .text());
    leave();
}

QCoro::Task<> AdCreatorView::closeCreator() {
    QPointer<AdCreatorView> self(this);
    m_autosave.stop();
    if (m_state.dirty && hasContent(m_state) && !m_state.leaving) {
        // A save on its way may leave later edits unsaved: wait for it, then save what is left, with
        // its failure shown.
        while (m_state.saving) {
            co_await qCoro(m_saves.get(), &DraftSaves::finished);
            if (!self) co_return;
        }
        if (m_state.dirty) {
            const bool saved = co_await saveDraft(true);
            Q_UNUSED(saved);
            if (!self) co_return;
        }
    }
    m_state.leaving = true;
    leave();
}

void AdCreatorView::leave() {
    Router* router = Router::root();
    if (!router) return;
    // Opened on its own (a deep link), the creator gives way to the Ads page.
    if (!router->back(true)) router->replaceAll(QStringLiteral("/whatsapp/ads"));
}

QCoro::Task<> AdCreatorView::create(bool publish) {
    QPointer<AdCreatorView> self(this);
    if (publish && cannotPay(m_state)) {
        toastErrorShow(payProblemText(m_state.accountCheck->payProblem));
        co_return;
    }
    for (int step = 0; step < kAdSteps; ++step)
        if (const Checked<int> checked = checkStep(m_state, step); !checked) {
            goTo(step);
            showFieldProblem(this, checked.problem());
            co_return;
        }
    if (publish) {
        const bool confirmed = co_await confirmPublish();
        if (!self || !confirmed) co_return;
    }
    m_autosave.stop();
    m_state.publishing = true;
    redraw();
    LoadingHold hold(this);
    // A new ad's first save may still be on its way: its id goes with the ad, so no second draft is made.
    while (m_state.saving) {
        co_await qCoro(m_saves.get(), &DraftSaves::finished);
        if (!self) co_return;
    }
    if (m_saves->draftId) m_state.savedDraftId = m_saves->draftId;
    Json body = createPayload(m_state, publish);
    const auto answer = co_await api::APICaller::instance().ads().createLaunchedAd(std::move(body));
    if (!self) co_return;
    hold.release();
    m_state.publishing = false;
    const LaunchedAdEntity* ad = answer.failed() ? nullptr : answer.entity();
    if (!ad) {
        redraw();
        co_return;
    }
    m_state.leaving = true;
    const QString error = ad->lastError.value_or(QString());
    if (!publish || ad->status == QStringLiteral("ACTIVE")) {
        if (!error.isEmpty())
            toastSuccessShow(
                (publish ? l10n::InlineText{"Published.", "تم النشر."}.text()
                         : l10n::InlineText{"Ad created (paused).", "تم إنشاء الإعلان (متوقف)."}.text()) +
                u' ' + error);
        else
            toastSuccessShow(
                publish
                    ? l10n::InlineText{"Published. Meta checks the ad first, usually within 24 hours.",
                                       "تم النشر. تراجع ميتا الإعلان أولاً، عادةً خلال 24 ساعة."}
                          .text()
                    : l10n::
                          InlineText{"Ad created and paused. Publish it from Ads when you are ready.",
                                     "تم إنشاء الإعلان وهو متوقف. انشره من صفحة الإعلانات عندما تكون جاهزاً."}
                              .text());
    } else {
        toastErrorShow(
            l10n::InlineText{"The ad was created but not published: ", "تم إنشاء الإعلان لكنه لم يُنشر: "}
                .text() +
            error);
    }
    leave();
}

QCoro::Task<bool> AdCreatorView::confirmPublish() {
    QPointer<AdCreatorView> self(this);
    const QString currency = adCurrency(m_state);
    static constexpr l10n::CountedText runs{
        .en = {.text = "Then it runs for %1 days.", .one = "Then it runs for %1 day."},
        .ar = {.text = "ثم يعمل لمدة %1 يوم.",
               .one = "ثم يعمل لمدة يوم واحد.",
               .two = "ثم يعمل لمدة يومين.",
               .few = "ثم يعمل لمدة %1 أيام.",
               .many = "ثم يعمل لمدة %1 يومًا."}};
    static constexpr l10n::CountedText runsDaily{
        .en = {.text = "Then it runs for %1 days, %2 a day.", .one = "Then it runs for %1 day, %2 a day."},
        .ar = {.text = "ثم يعمل لمدة %1 يوم، %2 في اليوم.",
               .one = "ثم يعمل لمدة يوم واحد، %2 في اليوم.",
               .two = "ثم يعمل لمدة يومين، %2 في اليوم.",
               .few = "ثم يعمل لمدة %1 أيام، %2 في اليوم.",
               .many = "ثم يعمل لمدة %1 يومًا، %2 في اليوم."}};
    const qint64 days = dayCount(m_state);
    const bool total = m_state.budgetMode == QLatin1String("total");
    const QStringList lines = {
        l10n::InlineText{"Meta checks the ad first, usually within 24 hours.",
                         "تراجع ميتا الإعلان أولاً، عادةً خلال 24 ساعة."}
            .text(),
        total ? runs.text(days) : runsDaily.text(days).arg(adMoney(currency, dailyValue(m_state))),
        l10n::InlineText{"It costs at most ", "يكلف "}.text() + adMoney(currency, totalValue(m_state)) +
            l10n::InlineText{", paid to Meta from ", " كحد أقصى، يُدفع لميتا من "}.text() +
            accountName(m_state) + QStringLiteral("."),
        l10n::InlineText{"You can pause it any time from Ads.", "يمكنك إيقافه في أي وقت من صفحة الإعلانات."}
            .text()};
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    for (const QString& line : lines)
        column->addWidget(adLabel(QStringLiteral("•  ") + line));
    const int windowWidth = window() ? window()->width() : look::adConfirmMaxWidth;
    const QuestionAnswer answer = co_await ask(
        this, {.icon = solidIcon(0xF0A1),
               .title = l10n::InlineText{"Publish this ad now?", "نشر هذا الإعلان الآن؟"},
               .words = {.yes = l10n::InlineText{"Yes, publish", "نعم، انشر"},
                         .no = l10n::InlineText{"Not now", "ليس الآن"},
                         .yesFill = look::adPublishGreen,
                         .noColour = look::adStepCurrent},
               .body = content,
               .width = std::min(look::adConfirmMaxWidth, int(windowWidth * look::adConfirmWidthShare))});
    co_return self&& answer.yes;
}

QCoro::Task<> AdCreatorView::loadCheck() {
    if (m_state.checkingAccount) co_return;
    QPointer<AdCreatorView> self(this);
    m_state.checkingAccount = true;
    redraw();
    api::AdAccountCheckQuery query{.adAccountId = m_state.adAccountId, .history = true};
    const auto answer = co_await api::APICaller::instance().ads().getAdAccountCheck(query);
    if (!self) co_return;
    m_state.accountCheck = answer.failed() || !answer.entity()
                               ? std::nullopt
                               : std::optional<AdAccountCheckEntity>(*answer.entity());
    m_state.checkingAccount = false;
    fillRecommended(m_state); // a fill of the program's, no change of the merchant's
    redraw();
}

void AdCreatorView::estimateSoon() {
    m_estimateTimer.stop();
    if (m_state.locations.isEmpty()) {
        m_state.estimate.reset();
        ++m_estimateRun; // an answer still on its way no longer applies
        refreshLive();
        return;
    }
    Clock::start(m_estimateTimer, look::adEstimateDelayMs);
}

QCoro::Task<> AdCreatorView::runEstimate() {
    QPointer<AdCreatorView> self(this);
    const quint64 run = ++m_estimateRun;
    m_state.estimating = true;
    refreshLive();
    Json targeting = targetingPayload(m_state);
    const auto answer = co_await api::APICaller::instance().ads().estimateAdAudience(std::move(targeting));
    // Only the answer to the newest request applies: an older one may arrive last.
    if (!self || run != m_estimateRun) co_return;
    m_state.estimate = answer.failed() || !answer.entity()
                           ? std::nullopt
                           : std::optional<AdAudienceEstimateEntity>(*answer.entity());
    m_state.estimating = false;
    refreshLive();
}

QWidget* AdCreatorView::live(std::function<QWidget*()> build) {
    return adRebuilt(std::move(build), m_live);
}

QWidget* AdCreatorView::ticking(std::function<QWidget*()> build) {
    return adRebuilt(std::move(build), m_ticking);
}

QWidget* AdCreatorView::writerPart(std::function<QWidget*()> build) {
    return adRebuilt(std::move(build), m_writerParts);
}

void AdCreatorView::refreshWriter() {
    adRunAll(m_writerParts);
}

void AdCreatorView::refreshTicking() {
    adRunAll(m_ticking);
}

void AdCreatorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (ad_creator::layoutKey(event->size().width()) != ad_creator::layoutKey(m_builtWidth) ||
        (event->size().width() >= look::adWideStepWidth) != (m_builtWidth >= look::adWideStepWidth))
        redraw();
}

void AdCreatorView::redraw(bool toTop) {
    const int scroll = m_scroll && !toTop ? m_scroll->verticalScrollBar()->value() : 0;
    const QString focus = adFocusName(this);
    // The old page may hold the button whose press redraws: it goes once that press is over, out of
    // the page at once.
    if (m_built) {
        m_built->hide();
        m_built->setParent(nullptr);
        m_built->deleteLater();
    }
    m_live.clear();
    m_ticking.clear();
    m_writerParts.clear();
    m_scroll = nullptr;
    m_stepContent = nullptr;
    m_saveStatus = nullptr;
    const int width = QWidget::width() > 0 ? QWidget::width() : look::adPreviewMinWidth;
    m_builtWidth = width;
    m_frame->titleLabel()->setText(m_openedDraftId && m_state.savedDraftId
                                       ? l10n::InlineText{"Edit draft ad", "تعديل مسودة الإعلان"}.text()
                                       : l10n::InlineText{"New WhatsApp ad", "إعلان واتساب جديد"}.text());
    m_frame->setLoading(m_state.loading);

    m_built = new QWidget;
    auto* column = new QVBoxLayout(m_built);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar(width));
    if (m_state.loadError) {
        column->addWidget(errorView(), 1);
    } else if (!m_state.loading) {
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The steps stand on the page's own background, not the scroll area's.
        m_scroll->setStyleSheet(QStringLiteral(
            "QScrollArea{background:transparent;}QScrollArea > QWidget > QWidget{background:transparent;}"));
        auto* content = new QWidget;
        auto* steps = new QVBoxLayout(content);
        steps->setContentsMargins(look::adPageSide, look::adPageSide, look::adPageSide, look::adPageSide);
        steps->setSpacing(look::adBoxGap);
        if (width < look::adStepperMinWidth) steps->addWidget(stepper(true));
        const bool withPreview = width >= look::adPreviewMinWidth;
        const int stepWidth = width - 2 * look::adPageSide -
                              (withPreview ? look::adPreviewColumnWidth + look::adPreviewGap : 0);
        QWidget* step = nullptr;
        switch (m_state.step) {
        case 0:
            step = stepAd(stepWidth);
            break;
        case 1:
            step = stepChat();
            break;
        case 2:
            step = stepWho(stepWidth);
            break;
        default:
            step = stepBudget(stepWidth);
            break;
        }
        m_stepContent = step;
        steps->addWidget(step);
        steps->addStretch(1);
        m_scroll->setWidget(content);
        if (withPreview) {
            // The preview stands beside the step and follows every keystroke.
            auto* body = new QHBoxLayout;
            body->setSpacing(look::adPreviewGap);
            body->setContentsMargins(0, 0, look::adPageSide, 0);
            body->addWidget(m_scroll, 1);
            QWidget* preview = live([this] { return previewColumn([this] { redraw(); }); });
            preview->setFixedWidth(look::adPreviewColumnWidth);
            preview->setContentsMargins(0, look::adPageSide, 0, look::adPageSide);
            body->addWidget(preview);
            column->addLayout(body, 1);
        } else {
            column->addWidget(m_scroll, 1);
        }
        column->addWidget(footer(width));
        if (scroll > 0) {
            QPointer<QScrollArea> area(m_scroll);
            QTimer::singleShot(0, area, [area, scroll] {
                if (area) area->verticalScrollBar()->setValue(scroll);
            });
        }
    }
    m_pageColumn->addWidget(m_built);
    adRestoreFocus(this, focus);
}

void AdCreatorView::refreshLive() {
    adRunAll(m_live);
}

void AdCreatorView::refreshSaveStatus() {
    if (!m_saveStatus) return;
    QString text;
    if (!m_state.loadError) {
        if (m_state.saving)
            text = l10n::InlineText{"Saving…", "جارٍ الحفظ…"}.text();
        else if (m_state.savedAt)
            text = QStringLiteral("✓ ") + l10n::InlineText{"Draft saved", "حُفظت المسودة"}.text() + u' ' +
                   m_state.savedAt->toString(QStringLiteral("HH:mm"));
    }
    m_saveStatus->setText(text);
    m_saveStatus->setVisible(!text.isEmpty());
}

QWidget* AdCreatorView::topBar(int width) {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("adTopBar"));
    bar->setStyleSheet(
        QStringLiteral("QFrame#adTopBar{border-bottom:1px solid %1;}").arg(look::css(look::adBarLine)));
    bar->setMinimumHeight(look::adBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(look::adPageSide, 4, look::adPageSide / 2, 4);
    if (width >= look::adStepperMinWidth && !m_state.loadError && !m_state.loading) {
        row->addStretch(1);
        row->addWidget(stepper(false));
        row->addStretch(1);
    } else {
        row->addStretch(1);
    }
    m_saveStatus = new QLabel;
    m_saveStatus->setObjectName(QStringLiteral("adSaveStatus"));
    m_saveStatus->setFont(look::adSaveStatusFont());
    m_saveStatus->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::adSaveStatus)));
    row->addWidget(m_saveStatus);
    refreshSaveStatus();
    QPushButton* close =
        adIconButton(solidIcon(0xF00D),
                     l10n::InlineText{"Close (your draft is kept)", "إغلاق (تبقى المسودة محفوظة)"}.text(),
                     [this] { QCoro::connect(closeCreator(), this, [] {}); });
    close->setObjectName(QStringLiteral("adClose"));
    row->addWidget(close);
    return bar;
}

QWidget* AdCreatorView::stepDot(int index) {
    auto* dot = new QPushButton;
    dot->setObjectName(QStringLiteral("adStepDot%1").arg(index + 1));
    dot->setFixedSize(look::adStepDotSide, look::adStepDotSide);
    dot->setFont(look::adStepDotFont());
    dot->setCursor(Qt::PointingHandCursor);
    dot->setAccessibleName(adStepNames().value(index));
    const bool current = index == m_state.step;
    const bool done = index < m_state.step && checkStep(m_state, index).ok();
    ButtonLook dotLook = current || done ? filledButtonLook(current ? look::adStepCurrent : look::adStepDone)
                                         : ButtonLook{.text = look::greyText,
                                                      .border = look::adStepOpen,
                                                      .borderWidth = look::adStepOpenBorder};
    dotLook.radius = look::adStepDotSide / 2;
    applyButtonLook(dot, dotLook);
    dot->setText(done ? QStringLiteral("✓") : QString::number(index + 1));
    connect(dot, &QPushButton::clicked, this, [this, index] { goTo(index); });
    return dot;
}

QWidget* AdCreatorView::stepper(bool compact) {
    auto* strip = new QWidget;
    strip->setObjectName(compact ? QStringLiteral("adCompactStepper") : QStringLiteral("adStepper"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QStringList names = adStepNames();
    for (int i = 0; i < kAdSteps; ++i) {
        row->addWidget(stepDot(i));
        if (compact) continue;
        ButtonLook nameLook = flatButtonLook(i == m_state.step ? look::black : look::greyText);
        nameLook.font = i == m_state.step ? look::adStepNameCurrentFont() : look::adStepNameFont();
        QPushButton* name = lookButton(literalAmpersands(names[i]), nameLook);
        name->setObjectName(QStringLiteral("adStepName%1").arg(i + 1));
        name->setFlat(true);
        connect(name, &QPushButton::clicked, this, [this, i] { goTo(i); });
        row->addWidget(name);
        if (i + 1 < kAdSteps) {
            auto* line = new QFrame;
            line->setFixedSize(look::adStepLineWidth, 1);
            line->setStyleSheet(QStringLiteral("background:%1;").arg(look::css(look::adStepOpen)));
            row->addWidget(line);
        }
    }
    if (compact) {
        QLabel* counter = adLabel(
            l10n::InlineText{"Step", "الخطوة"}.text() + u' ' + QString::number(m_state.step + 1) + u' ' +
                l10n::InlineText{"of", "من"}.text() + QStringLiteral(" 4 · ") + names.value(m_state.step),
            look::greyText);
        counter->setObjectName(QStringLiteral("adStepCounter"));
        row->addWidget(counter, 1);
    }
    return strip;
}

QWidget* AdCreatorView::footer(int width) {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("adFooter"));
    bar->setStyleSheet(
        QStringLiteral("QFrame#adFooter{border-top:1px solid %1;}").arg(look::css(look::adBarLine)));
    QPushButton* back = adButton(
        l10n::InlineText{"Back", "رجوع"}.text(), [this] { goTo(m_state.step - 1); }, AdButtonKind::text,
        solidIcon(layoutDirection() == Qt::RightToLeft ? 0xF061 : 0xF060));
    back->setObjectName(QStringLiteral("adBack"));
    back->setEnabled(m_state.step > 0);
    QPushButton* draft = adButton(l10n::InlineText{"Save as draft", "حفظ كمسودة"}.text(),
                                  [this] { QCoro::connect(saveAndLeave(), this, [] {}); });
    draft->setObjectName(QStringLiteral("adSaveDraft"));
    draft->setEnabled(!m_state.publishing);
    QList<QPushButton*> actions;
    const QStringList names = adStepNames();
    if (m_state.step < kAdSteps - 1) {
        QPushButton* nextButton = adButton(
            l10n::InlineText{"Next:", "التالي:"}.text() + u' ' + names.value(m_state.step + 1),
            [this] { next(); }, AdButtonKind::filled,
            solidIcon(layoutDirection() == Qt::RightToLeft ? 0xF060 : 0xF061));
        nextButton->setLayoutDirection(layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight
                                                                            : Qt::RightToLeft);
        nextButton->setObjectName(QStringLiteral("adNext"));
        actions << nextButton;
    } else {
        QPushButton* paused = adButton(l10n::InlineText{"Create paused", "إنشاء متوقف"}.text(),
                                       [this] { QCoro::connect(create(false), this, [] {}); });
        paused->setObjectName(QStringLiteral("adCreatePaused"));
        paused->setEnabled(!m_state.publishing);
        QPushButton* publish = adButton(
            l10n::InlineText{"Create & publish", "إنشاء ونشر"}.text(),
            [this] { QCoro::connect(create(true), this, [] {}); }, AdButtonKind::green);
        publish->setObjectName(QStringLiteral("adCreatePublish"));
        publish->setEnabled(!m_state.publishing && !cannotPay(m_state));
        publish->setToolTip(cannotPay(m_state) ? payProblemText(m_state.accountCheck->payProblem)
                                               : QString());
        actions << paused << publish;
    }
    QPushButton* preview = nullptr;
    if (width < look::adPreviewMinWidth) {
        preview = adIconButton(solidIcon(0xF3CD), l10n::InlineText{"Preview", "معاينة"}.text(),
                               [this] { showPreview(); });
        preview->setObjectName(QStringLiteral("adShowPreview"));
    }
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(look::adPageSide, 8, look::adPageSide, 8);
    auto* first = new QHBoxLayout;
    column->addLayout(first);
    first->addWidget(back);
    if (width >= look::adFooterRowMinWidth) {
        QLabel* counter =
            adLabel(l10n::InlineText{"Step", "الخطوة"}.text() + u' ' + QString::number(m_state.step + 1) +
                        u' ' + l10n::InlineText{"of", "من"}.text() + QStringLiteral(" 4"),
                    look::greyText);
        counter->setWordWrap(false);
        first->addWidget(counter);
        first->addStretch(1);
        if (preview) first->addWidget(preview);
        first->addWidget(draft);
        for (QPushButton* action : actions)
            first->addWidget(action);
    } else {
        first->addStretch(1);
        if (preview) first->addWidget(preview);
        first->addWidget(draft);
        auto* second = new QHBoxLayout;
        second->addStretch(1);
        for (QPushButton* action : actions)
            second->addWidget(action);
        column->addLayout(second);
    }
    return bar;
}

QWidget* AdCreatorView::errorView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("adErrorView"));
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(solidIcon(0xF0A1), look::adTileIconSize * 2, look::greyText));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* message = adLabel(m_loadErrorText ? m_loadErrorText->text() : *m_state.loadError);
    message->setObjectName(QStringLiteral("adLoadError"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    QPushButton* back = adButton(
        l10n::InlineText{"Back to Ads", "العودة إلى الإعلانات"}.text(),
        [this] {
            m_state.leaving = true;
            leave();
        },
        AdButtonKind::filled);
    back->setObjectName(QStringLiteral("adBackToAds"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(back);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return view;
}

AdField* AdCreatorView::field(QString* text, AdFieldOptions options) {
    QValidator* validator = nullptr;
    if (options.digitsOnly)
        validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")));
    else if (options.decimal)
        validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")));
    auto* input = new AdField(*text, {.label = options.label,
                                      .hint = options.hint,
                                      .suffix = options.suffix,
                                      .maxLength = options.maxLength,
                                      .lines = options.lines,
                                      .showCounter = options.showCounter,
                                      .validator = validator});
    connect(input, &AdField::edited, this, [this, text](const QString& value) {
        *text = value;
        changed();
        refreshLive();
    });
    return input;
}

} // namespace velmora::ads

#include "moc_ad_creator_view.cpp"
