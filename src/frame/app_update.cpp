#include "frame/app_update.h"

#include "api/api_caller.h"
#include "api/session_endpoints.h"
#include "core/clock.h"
#include "frame/force_update.h"
#include "frame/frame_look.h"
#include "frame/update_app_view.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "models/store/notification_records.h"
#include "navigation/router.h"
#include "net/session_state.h"
#include "session/app_configuration.h"
#include "ui/icon_font.h"

#include <QApplication>
#include <QCoroSignal>
#include <QCoroTask>
#include <QTimer>

#include <cstdlib>

namespace velmora {

namespace {

constexpr IconGlyph kUpdateGlyph = solidIcon(0xF021); // arrows turning round

void openUpdateScreenOverNavigator() {
    Router* router = Router::root();
    if (!router) return;
    // Inside the dashboard's frame with its back arrow; the pages under it keep their state.
    auto* screen = new UpdateAppView(true, true);
    showOverWindow(router, screen);
    QObject::connect(screen, &UpdateAppView::backRequested, screen, &QObject::deleteLater);
}

AppUpdate::Inputs defaultInputs() {
    return {
        [] { return Clock::nowMs(); },
        [] { return net::SessionState::instance().isSignedIn(); },
        [] { return api::APICaller::appBuildNumber(); },
        [] { return AppUpdate::appIsTooOld(); },
        openUpdateScreenOverNavigator,
    };
}

AppUpdate::Inputs& inputs() {
    static AppUpdate::Inputs current = defaultInputs();
    return current;
}

} // namespace

void AppUpdate::setInputs(Inputs replacement) {
    Inputs defaults = defaultInputs();
    if (!replacement.nowMs) replacement.nowMs = defaults.nowMs;
    if (!replacement.isSignedIn) replacement.isSignedIn = defaults.isSignedIn;
    if (!replacement.runningBuild) replacement.runningBuild = defaults.runningBuild;
    if (!replacement.appIsTooOld) replacement.appIsTooOld = defaults.appIsTooOld;
    if (!replacement.openUpdateScreen) replacement.openUpdateScreen = defaults.openUpdateScreen;
    inputs() = std::move(replacement);
}

void AppUpdate::resetInputs() {
    inputs() = defaultInputs();
}

AppUpdate& AppUpdate::instance() {
    static AppUpdate* watcher = new AppUpdate; // lives for the whole run, like its timer
    return *watcher;
}

AppUpdate::AppUpdate() = default;
AppUpdate::~AppUpdate() = default;

void AppUpdate::setAvailable(bool available) {
    if (m_available == available) return;
    m_available = available;
    emit availableChanged(available);
}

void AppUpdate::startWatching() {
    AppUpdate& self = instance();
    if (self.m_timer) return;
    self.m_lastCompletedCheck = inputs().nowMs();
    self.m_timer = std::make_unique<QTimer>();
    QObject::connect(self.m_timer.get(), &QTimer::timeout, &self, [] { (void)instance().onTick(); });
    Clock::start(*self.m_timer, kTickMs);
    if (!self.m_watchingReturn && qApp) {
        self.m_watchingReturn = true;
        qApp->installEventFilter(&self);
    }
}

void AppUpdate::stopForTests() {
    m_timer.reset();
    m_lastCompletedCheck.reset();
    m_lastAttempt.reset();
    m_failures = 0;
    m_checking = false;
    ++m_generation;
    setAvailable(false);
}

bool AppUpdate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationStateChange &&
        QGuiApplication::applicationState() == Qt::ApplicationActive)
        onReturn();
    return false;
}

void AppUpdate::onReturn() {
    (void)instance().checkIfOlderThan(kFailingAgeMs);
}

void AppUpdate::resetSession() {
    AppUpdate& self = instance();
    ++self.m_generation;
    self.m_failures = 0;
    self.setAvailable(false);
}

void AppUpdate::update() {
    inputs().openUpdateScreen();
}

QCoro::Task<void> AppUpdate::onTick() {
    co_await checkIfOlderThan(m_failures == 0 ? kRegularAgeMs : kFailingAgeMs);
}

QCoro::Task<void> AppUpdate::checkIfOlderThan(qint64 ageMs) {
    if (!m_timer || m_checking || m_available || inputs().runningBuild() == 0 || !inputs().isSignedIn())
        co_return;
    const qint64 now = inputs().nowMs();
    if (m_lastCompletedCheck && std::llabs(now - *m_lastCompletedCheck) < ageMs) co_return;
    if (m_failures > 0 && m_lastAttempt && std::llabs(now - *m_lastAttempt) < kRetryGapMs) co_return;
    m_checking = true;
    m_lastAttempt = now;
    const int generation = m_generation;

    std::optional<bool> result;
    try {
        // The call races a 30 s time-out; whichever ends first decides, the other is ignored.
        auto race = std::make_shared<session::BoolNotifier>();
        auto outcome = std::make_shared<std::optional<bool>>();
        Clock::singleShot(kCheckTimeoutMs, race.get(), [weak = std::weak_ptr(race)] {
            if (auto alive = weak.lock()) alive->setValue(true);
        });
        auto call = [](std::shared_ptr<session::BoolNotifier> race,
                       std::shared_ptr<std::optional<bool>> outcome) -> QCoro::Task<void> {
            std::optional<bool> answer;
            try {
                answer = co_await inputs().appIsTooOld();
            } catch (...) {
                answer.reset();
            }
            if (race->value()) co_return;
            *outcome = answer;
            race->setValue(true);
        };
        QCoro::connect(call(race, outcome), race.get(), [] {});
        if (!race->value()) co_await qCoro(race.get(), &session::BoolNotifier::changed);
        result = *outcome;
    } catch (...) {
        m_checking = false;
        throw;
    }

    if (generation != m_generation || !inputs().isSignedIn()) {
        m_checking = false;
        co_return;
    }
    if (!result) {
        ++m_failures;
        if (m_failures < kFailuresCountedAsCheck) {
            m_checking = false;
            co_return;
        }
    }
    m_failures = 0;
    m_lastCompletedCheck = now;
    if (result == true) setAvailable(true);
    m_checking = false;
}

QCoro::Task<std::optional<bool>> AppUpdate::appIsTooOld() {
    try {
        const auto answer =
            co_await api::APICaller::instance().session().checkLatestDashboardAppVersion(true);
        if (answer.failed() || !answer.entity()) co_return std::nullopt;
        const auto& minimum = answer.entity()->minimumAppVersion;
        if (!minimum || !minimum->buildNo) co_return std::nullopt;
        co_return inputs().runningBuild() < *minimum->buildNo;
    } catch (...) {
        co_return std::nullopt;
    }
}

AppUpdateStrip::AppUpdateStrip(bool landscape, QWidget* parent)
    : TopStrip(landscape, look::updateStripFill, look::updateStripPillText, kUpdateGlyph, parent) {
    setObjectName(QStringLiteral("AppUpdateStrip"));
    connect(&AppUpdate::instance(), &AppUpdate::availableChanged, this, &AppUpdateStrip::redraw);
    connect(this, &TopStrip::clicked, this, [] { AppUpdate::update(); });
    redraw();
}

void AppUpdateStrip::resizeEvent(QResizeEvent* event) {
    TopStrip::resizeEvent(event);
    redraw();
}

void AppUpdateStrip::redraw() {
    setVisible(AppUpdate::instance().available());
    const S s = S::current();
    const QString longText = s.UPDATE_yourDashboardIsOutdatedPleaseUpdateItToContinueUsing();
    // The pill's width does not depend on the message, so the room for it is known before choosing.
    setTexts(QString(), longText, s.UPDATE_updateNow());
    QString shown = longText;
    if (messageWidth() < look::updateStripLongTextWidth)
        // Fixed bilingual pair: the catalogs carry only the long text.
        shown = l10n::InlineText{.en = "Dashboard is outdated", .ar = "لوحة التحكم قديمة"}.text();
    setTexts(shown, longText, s.UPDATE_updateNow());
}

} // namespace velmora

#include "moc_app_update.cpp"
