#include "features/welcome/dash_welcome_screen.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/clock.h"
#include "core/clock_wait.h"
#include "core/session_facts.h"
#include "features/welcome/glow_text.h"
#include "features/welcome/setup_wizard.h"
#include "frame/force_update.h"
#include "frame/main_page.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "session/dashboard_slots.h"
#include "session/signed_in_session.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/custom_loading.h"
#include "ui/fit_text_label.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/overlay_host.h"
#include "ui/title_widget.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <utility>

namespace velmora::welcome {

namespace dash_welcome_screen {

// Covers the whole window and takes every pointer event, so nothing opens before the landing decision.
class TapBarrier : public QWidget {
public:
    explicit TapBarrier(QWidget* window)
        : QWidget(window) {
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setGeometry(window->rect());
        window->installEventFilter(this);
        show();
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

} // namespace dash_welcome_screen

using namespace dash_welcome_screen;

DashWelcomeScreen::DashWelcomeScreen(QWidget* parent)
    : QWidget(parent) {
    auto* body = new QWidget;
    auto* centre = new QVBoxLayout(body);
    m_welcome = new QWidget(body);
    auto* column = new QVBoxLayout(m_welcome);
    column->setSpacing(0);
    auto* welcomeTo = new FitTextLabel(QString(), m_welcome);
    welcomeTo->setFont(look::welcomeToFont());
    welcomeTo->setAlignment(Qt::AlignCenter);
    auto* dashboard = new GlowText(m_welcome);
    dashboard->setColor(AppTheme::palette().color1);
    dashboard->setShadows({{AppTheme::palette().color2, look::welcomeDashboardGlowBlur},
                           {look::welcomeDashboardShadow, look::welcomeDashboardShadowBlur}});
    column->addWidget(welcomeTo);
    column->addWidget(dashboard, 0, Qt::AlignHCenter);
    // The welcome text is what the screen shows while the sequence runs, so the loading ring stands in
    // the room under it instead of taking the body's place.
    auto* room = new QWidget(m_welcome);
    room->setFixedHeight(look::welcomeBottomSpace);
    auto* roomLayout = new QVBoxLayout(room);
    roomLayout->setContentsMargins(0, 0, 0, 0);
    m_ring = new SpinningLines(room);
    roomLayout->addWidget(m_ring, 0, Qt::AlignCenter);
    column->addWidget(room);
    centre->addStretch();
    centre->addWidget(m_welcome, 0, Qt::AlignHCenter);
    centre->addStretch();
    m_fade = new QGraphicsOpacityEffect(m_welcome);
    m_fade->setOpacity(0);
    m_welcome->setGraphicsEffect(m_fade);

    const auto retranslate = [welcomeTo, dashboard] {
        const S s = S::current();
        welcomeTo->setText(s.DASHBOARDWELCOMESCREEN_welcomeTo());
        QFont font = look::welcomeDashboardFont();
        font.setLetterSpacing(QFont::AbsoluteSpacing, SessionFacts::currentLocale() == u"ar"
                                                          ? look::welcomeDashboardSpacingArabic
                                                          : look::welcomeDashboardSpacing);
        dashboard->setFont(font);
        dashboard->setText(s.DASHBOARDWELCOMSCREEN_dashboard());
    };
    retranslate();
    l10n::onLanguageChanged(this, retranslate);

    m_frame = new TitleWidget(body, false, QString(), {}, this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_frame);

    QCoro::connect(initializing(), this, [] {});
}

DashWelcomeScreen::~DashWelcomeScreen() {
    unblockTaps();
}

bool DashWelcomeScreen::needs(const QString& field) const {
    if (!m_setupStatus || !m_setupStatus->missing) return false;
    for (const SetupRequirementEntity& requirement : *m_setupStatus->missing)
        if (requirement.field == field) return true;
    return false;
}

void DashWelcomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownOnce) return;
    m_shownOnce = true;
    QTimer::singleShot(0, this, [this] { blockTaps(); });
    fadeWelcome(true);
}

void DashWelcomeScreen::fadeWelcome(bool in) {
    auto* fade = new QPropertyAnimation(m_fade, "opacity", this);
    fade->setDuration(Animations::duration(look::welcomeFadeMs));
    fade->setStartValue(m_fade->opacity());
    fade->setEndValue(in ? 1.0 : 0.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    if (!in) return;
    // Slides down into place from 5 % of its height above: a bottom margin pushes the centred column up.
    auto* slide = new QVariantAnimation(this);
    slide->setDuration(Animations::duration(look::welcomeFadeMs));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(1.0);
    slide->setEndValue(0.0);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const int lift =
            qRound(value.toDouble() * look::welcomeSlideFraction * m_welcome->sizeHint().height());
        m_welcome->setContentsMargins(0, 0, 0, 2 * lift);
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void DashWelcomeScreen::blockTaps() {
    if (!m_blockTapsPending || m_tapBlocker) return;
    QWidget* window = OverlayHost::window() ? OverlayHost::window() : this->window();
    if (!window) return;
    m_tapBlocker = new TapBarrier(window);
    Clock::singleShot(look::welcomeTapBlockerReleaseMs, this, [this] { unblockTaps(); });
}

void DashWelcomeScreen::unblockTaps() {
    m_blockTapsPending = false;
    if (m_tapBlocker) delete m_tapBlocker.data();
    m_tapBlocker.clear();
}

void DashWelcomeScreen::unblockTapsAfterDialog() {
    QTimer::singleShot(0, this, [this] { unblockTaps(); });
}

void DashWelcomeScreen::stopLoading() {
    m_loading = false;
    m_ring->hide();
}

QCoro::Task<void> DashWelcomeScreen::checkNewUser() {
    co_await SetupWizard::open(this);
}

QCoro::Task<void> DashWelcomeScreen::initializing() {
    QPointer<DashWelcomeScreen> self(this);
    session::SignedInState& state = session::signedIn();
    // Taken once: a later visit of this screen asks the backend again.
    const std::optional<int> unread = std::exchange(state.prefetchedUnreadCount, std::nullopt);
    std::optional<SetupStatusEntity> prefetched = std::exchange(state.prefetchedSetupStatus, std::nullopt);
    api::SessionEndpoints& calls = api::APICaller::instance().session();

    const auto versions = co_await calls.checkLatestDashboardAppVersion();
    if (versions.failed()) {
        LoadingOverlay::instance().dismiss();
        if (self) unblockTaps();
        co_await session::exitToLoginScreen();
        co_return;
    }
    const MinMaxAppversionsEntity* range = versions.entity();
    const std::optional<qint64> minimum =
        range && range->minimumAppVersion ? range->minimumAppVersion->buildNo : std::nullopt;
    if (minimum && api::APICaller::appBuildNumber() < *minimum && self) {
        LoadingOverlay::instance().dismiss();
        stopLoading();
        unblockTapsAfterDialog();
        forceUpdate(this);
        co_return;
    }

    std::optional<QCoro::Task<void>> unreadRefresh;
    if (unread)
        session::dashboardSlots().setNotificationCount(*unread);
    else
        unreadRefresh.emplace(session::updateNotifications());

    std::optional<SetupStatusEntity> status;
    if (can(QStringLiteral("core.company"))) {
        if (prefetched) {
            status = std::move(prefetched);
        } else {
            const auto answer = co_await calls.getSetupStatus();
            if (!answer.failed() && answer.entity()) status = *answer.entity();
        }
    }
    if (self) m_setupStatus = status;
    if (unreadRefresh) co_await std::move(*unreadRefresh);

    const bool missing = status && status->missing && !status->missing->isEmpty();
    LoadingOverlay::instance().dismiss();
    if (missing) {
        if (self) co_await checkNewUser();
        co_return;
    }
    if (state.websiteAddressPrefetched)
        state.websiteAddressPrefetched = false;
    else
        co_await session::updateWebsiteURL();
    QCoro::connect(session::updateStoreChecklist(), QCoreApplication::instance(), [] {});
    co_await waitProgramMs(look::welcomeReadyPauseMs);
    if (!self) co_return;
    m_ready = true;
    fadeWelcome(false);
    co_await session::shellSeams().ensureModulesAndRoutesReady();
    if (!self) co_return;
    unblockTaps();
    // An open drawer is the person's own doing; the landing page would close it under them.
    if (const auto* frame = m_frame->findChild<MainPage*>(); frame && frame->drawerOpen()) {
        stopLoading();
        co_return;
    }
    co_await session::goToLandingPage(false);
}

} // namespace velmora::welcome

#include "moc_dash_welcome_screen.cpp"
