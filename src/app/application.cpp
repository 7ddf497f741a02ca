#include "app/application.h"

#include "api/api_caller.h"
#include "app/backend_client.h"
#include "app/guarded_application.h"
#include "app/hub_effects.h"
#include "app/main_window.h"
#include "app/shell_wiring.h"
#include "app/startup.h"
#include "app/startup_report.h"
#include "app/ui_feedback.h"
#include "app/warm_up.h"
#include "app/window_placement.h"
#include "core/preferences.h"
#include "features/feature_screens.h"
#include "frame/app_update.h"
#include "frame/desktop_window_buttons.h"
#include "frame/impersonation_banner.h"
#include "navigation/my_app.h"
#include "navigation/permissions.h"
#include "net/session_state.h"
#include "platform/sound_player.h"
#include "platform/window_system.h"
#include "session/app_configuration.h"
#include "session/error_reporter.h"
#include "session/impersonation_bridge.h"
#include "session/signed_in_session.h"
#include "ui/fonts.h"
#include "ui/rtl_aware_shortcut_manager.h"

#include <QCoroTask>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <memory>

#ifndef VELMORA_BUILD_NUMBER
#define VELMORA_BUILD_NUMBER "0"
#endif

namespace velmora::app {

namespace {

struct Started {
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<platform::DisplayList> displays;
    std::unique_ptr<platform::WindowCommands> commands;
    std::unique_ptr<WindowPlacement> placement;
    std::unique_ptr<DashboardHubEffects> hubEffects;
    std::unique_ptr<session::AppConfiguration> configuration;
};

Started g_started;

// The window's icon through Qt's own PNG reader: a reader left to guess the format asks every image
// plug-in first, which the warm-up is loading meanwhile.
QIcon windowIcon() {
    QImageReader reader(QStringLiteral(":/assets/images/logo.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

// The sequence after the toolkit is up. The secret store behind the tokens opens first: the hub start
// and the sign-in state both read the login token.
QCoro::Task<> startSteps(QStringList arguments) {
    using session::ErrorReporter;
    ErrorReporter::install();
    ErrorReporter::setSignedInCheck([] { return net::SessionState::instance().isSignedIn(); });
    ErrorReporter::setSender([](const QString& details, const QString& message, const QString& source) {
        (void)api::APICaller::instance().logToServer(details, message, source);
    });

    // Visual Left/Right in mixed-direction text inputs, and the read-only rule from the team rights.
    RtlAwareShortcutManager::install();
    installTeamRights();

    // The interface font before the first widget exists: a widget polished earlier keeps the system font.
    installInterfaceFont();

    // The version before the title bar that shows it.
    const AppVersion version =
        loadAppVersion(QCoreApplication::applicationVersion(), QStringLiteral(VELMORA_BUILD_NUMBER));
    api::APICaller::setAppVersion(version.name, version.buildNumber);

    // The window: frameless, placed where it was left, shown and focused.
    g_started.window = std::make_unique<MainWindow>();
    g_started.window->setWindowIcon(windowIcon());
    g_started.displays = platform::makeQtDisplayList();
    g_started.commands = platform::makeQtWindowCommands(g_started.window.get());
    g_started.placement =
        std::make_unique<WindowPlacement>(*g_started.commands, *g_started.displays, Preferences::current());
    g_started.placement->restoreWindowState();
    g_started.placement->watch(g_started.window.get());
    installUiFeedback(*g_started.window);
    DesktopWindowButtons::setWindowCommands(g_started.commands.get());
    // The support staff's banner is made when a session first views a store as its merchant: a hidden
    // one would still fit its text to the window at every change of the tabs.
    const auto addBanner = [] {
        MyApp* root = g_started.window ? g_started.window->root() : nullptr;
        if (root && !root->banner() && session::AppConfiguration::impersonatingNotifier().value())
            root->setBanner(new ImpersonationBanner);
    };
    QObject::connect(&session::AppConfiguration::impersonatingNotifier(), &session::BoolNotifier::changed,
                     g_started.window.get(), addBanner);
    addBanner();
    g_started.window->root()->setTitleBar(new DesktopWindowButtons(true));

    wireRequestLayerTexts();
    co_await openTokenStore();

    session::AppConfiguration::setChimePlayer(
        [] { platform::SoundPlayer::current().play(QStringLiteral("assets/sounds/chime.wav"), 1.0); });
    g_started.hubEffects = std::make_unique<DashboardHubEffects>();
    g_started.configuration =
        std::make_unique<session::AppConfiguration>(apiHostFrom(arguments), g_started.hubEffects.get());
    session::AppConfiguration::loadImpersonating();
    session::installSignedInSession();
    installShellSeams();
    session::AppConfiguration::loadLoginState();
    deviceLanguageAndLocaleCheck(Preferences::current());
    features::registerFeatureScreens();
    // The report signs in on its own; the start screen's restore of a stored sign-in would race it.
    const std::optional<StartupReportRequest> report = startupReportRequested(arguments);
    if (!report) g_started.window->root()->start();
    AppUpdate::startWatching();
    if (report) {
        co_await runStartupReport(*report);
        co_return;
    }
    // The support bridge binds in the background; the start does not wait for its retries.
    QCoro::connect(session::startImpersonationBridge(arguments), g_started.window.get(),
                   [](session::ImpersonationBridge*) {});
}

// A failing step ends the sequence and goes to the reporter, as any fault escaping the guarded zone.
QCoro::Task<> start(QStringList arguments) {
    try {
        co_await startSteps(std::move(arguments));
    } catch (...) {
        runGuarded("start-up", [] { throw; });
    }
}

} // namespace

int run(int argc, char** argv) {
    noteRunReached();
    // Starts at once with what needs no application object (the font configuration).
    StartupWarmUp warmUp;
    // Nothing in the window draws with OpenGL: the rich text editor's web view composes its page in
    // software (webview/rich_editor_surface.cpp). The browser engine still asks for a shared context,
    // which on X11 is made without loading the display's OpenGL driver (55 MB, mapped at start) when the
    // driver's integration is left out; what the program starts keeps the caller's choice.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const bool chosen = qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION");
    if (!chosen) qputenv("QT_XCB_GL_INTEGRATION", "none");
    GuardedApplication application(argc, argv);
    if (!chosen) qunsetenv("QT_XCB_GL_INTEGRATION");
    // A start-up report keeps its settings and tokens apart from the installation's.
    const bool report = startupReportRequested(QApplication::arguments()).has_value();
    QApplication::setApplicationName(report ? QStringLiteral("Velmora-startup-report")
                                            : QStringLiteral("Velmora"));
    if (report) armStartupReportLimit();
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_NAME));
    // Arabic, right to left, until the stored language says otherwise.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    warmUp.applicationMade(Preferences::current().text(QStringLiteral("language")).value_or(QString()));
    QCoro::connect(start(QApplication::arguments()), &application, [] {});
    const int code = QApplication::exec();
    DesktopWindowButtons::setWindowCommands(nullptr);
    g_started = Started{};
    return code;
}

} // namespace velmora::app
