#include "frame/desktop_window_buttons.h"

#include "api/api_caller.h"
#include "frame/frame_look.h"
#include "frame/tab_catalogue.h"
#include "l10n/isolate.h"
#include "platform/system_tray.h"
#include "platform/window_system.h"
#include "session/signed_in_session.h"
#include "ui/app_theme.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/title_bar_space.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <functional>
#include <vector>

namespace velmora {

namespace {

constexpr IconGlyph kHideGlyph = solidIcon(0xF0D7);     // caret down
constexpr IconGlyph kMinimizeGlyph = solidIcon(0xF2D1); // window minimise
constexpr IconGlyph kMaximizeGlyph = regularIcon(0xF2D0);
constexpr IconGlyph kRestoreGlyph = regularIcon(0xF2D2);
constexpr IconGlyph kCloseGlyph = solidIcon(0xF00D);

// The tray's texts are the same in both interface languages.
constexpr auto kTrayIcon = ":/assets/images/logo-simple.ico";
constexpr auto kTrayToolTip = "Velmora Dashboard";

platform::WindowCommands* g_commands = nullptr;
// The window the tray brings back when no commands were set (tests, tools).
QPointer<QWidget> g_trayWindow;
std::unique_ptr<platform::WindowCommands> g_trayWindowCommands;

platform::WindowCommands* trayCommands() {
    if (g_commands) return g_commands;
    if (!g_trayWindow) return nullptr;
    if (!g_trayWindowCommands) g_trayWindowCommands = platform::makeQtWindowCommands(g_trayWindow);
    return g_trayWindowCommands.get();
}

// The screens that answer the tray, latest last; a screen leaves the list when it is deleted.
struct TrayListener {
    QPointer<QObject> screen;
    DesktopWindowButtons::TrayEntryHandler onEntry;
};
std::vector<TrayListener> g_trayListeners;
QPointer<platform::SystemTray> g_answeredTray;

// A click on the icon counts as "show_window". With no screen listening (one opened over neither the
// sign-in screen nor a shell) the window is still brought back or closed: a hidden window must never be
// lost behind an icon that does nothing.
void dispatchTrayEntry(const QString& key) {
    std::erase_if(g_trayListeners, [](const TrayListener& listener) { return !listener.screen; });
    if (g_trayListeners.empty()) {
        DesktopWindowButtons::answerTrayEntry(key);
        return;
    }
    const DesktopWindowButtons::TrayEntryHandler handler = g_trayListeners.back().onEntry;
    handler(key);
}

void answerTray() {
    platform::SystemTray& tray = platform::SystemTray::current();
    if (g_answeredTray == &tray) return;
    g_answeredTray = &tray;
    QObject::connect(&tray, &platform::SystemTray::clicked, &tray,
                     [] { dispatchTrayEntry(QStringLiteral("show_window")); });
    QObject::connect(&tray, &platform::SystemTray::menuEntryChosen, &tray, &dispatchTrayEntry);
}

// A caption button: the glyph in the buttons' colour; on hover the hover fill with a white glyph,
// while pressed the pressed fill with a light grey glyph.
class CaptionButton : public QAbstractButton {
public:
    CaptionButton(IconGlyph glyph, int width, QWidget* parent)
        : QAbstractButton(parent)
        , m_glyph(glyph)
        , m_width(width) {
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        repaintOnPaletteChange(this);
    }
    // Asked at every paint when set.
    std::function<IconGlyph()> glyphNow;
    [[nodiscard]] QSize sizeHint() const override { return {m_width, look::titleBarHeight}; }
    // The hide button keeps its glyph colour on hover; the caption buttons turn it white.
    bool whiteOnHover = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const DashboardPalette& palette = AppTheme::palette();
        QColor glyph = palette.dashTitleBarButtonsColor;
        if (isDown()) {
            painter.fillRect(rect(), palette.dashTitleBarButtonsMouseDownColor);
            if (whiteOnHover) glyph = look::titleBarPressedIcon;
        } else if (underMouse()) {
            painter.fillRect(rect(), palette.dashTitleBarButtonsMouseOverColor);
            if (whiteOnHover) glyph = look::white;
        }
        paintIcon(painter, QRectF(rect()), glyphNow ? glyphNow() : m_glyph, look::titleBarIconSize, glyph);
    }

private:
    IconGlyph m_glyph;
    int m_width;
};

} // namespace

QString titleBarVersionText(const QString& versionName, qint64 buildNumber, std::optional<qint64> storeId) {
    QString text = QStringLiteral("v%1 (%2)").arg(versionName).arg(buildNumber);
    if (storeId) text += QStringLiteral(" (%1)").arg(*storeId);
    return l10n::isolate(text, Qt::LeftToRight);
}

DesktopWindowButtons::DesktopWindowButtons(bool drawBar, QWidget* parent)
    : QWidget(parent)
    , m_drawBar(drawBar) {
    setObjectName(QStringLiteral("DesktopWindowButtons"));
    setFixedHeight(look::titleBarHeight);
    if (!m_drawBar) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        markTitleBarSpace(this);
        return;
    }
    repaintOnPaletteChange(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_moveArea = new QWidget(this);
    m_moveArea->setObjectName(QStringLiteral("moveArea"));
    m_moveArea->installEventFilter(this);
    auto* moveRow = new QHBoxLayout(m_moveArea);
    moveRow->setContentsMargins(0, 0, 0, 0);
    moveRow->setSpacing(0);
    m_version = new FitTextLabel(QString(), m_moveArea);
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setFont(look::titleBarVersionFont());
    m_version->setMinimumFontSize(look::titleBarVersionMinimumSize);
    m_version->setColor(look::titleBarVersionText);
    m_version->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    // Presses and double clicks on the text move or maximise the window like the rest of the area.
    m_version->setAttribute(Qt::WA_TransparentForMouseEvents);
    moveRow->addWidget(m_version, 1);
    moveRow->addSpacing(look::titleBarVersionGap);
    auto* divider = new QWidget(m_moveArea);
    divider->setFixedSize(look::dividerThickness, look::titleBarDividerHeight);
    divider->setAutoFillBackground(true);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::css(look::titleBarDivider)));
    divider->setAttribute(Qt::WA_TransparentForMouseEvents);
    moveRow->addWidget(divider, 0, Qt::AlignVCenter);
    row->addWidget(m_moveArea, 1);

    auto* hide = new CaptionButton(kHideGlyph, look::titleBarHideButtonWidth, this);
    hide->setObjectName(QStringLiteral("hideToTray"));
    hide->whiteOnHover = false;
    auto* minimise = new CaptionButton(kMinimizeGlyph, look::titleBarCaptionButtonWidth, this);
    minimise->setObjectName(QStringLiteral("minimize"));
    auto* maximise = new CaptionButton(kMaximizeGlyph, look::titleBarCaptionButtonWidth, this);
    maximise->setObjectName(QStringLiteral("maximize"));
    auto* close = new CaptionButton(kCloseGlyph, look::titleBarCaptionButtonWidth, this);
    close->setObjectName(QStringLiteral("close"));
    for (QWidget* button : {static_cast<QWidget*>(hide), static_cast<QWidget*>(minimise),
                            static_cast<QWidget*>(maximise), static_cast<QWidget*>(close)})
        row->addWidget(button);
    connect(hide, &QAbstractButton::clicked, this, &DesktopWindowButtons::hideToTray);
    connect(minimise, &QAbstractButton::clicked, this, &DesktopWindowButtons::minimize);
    connect(maximise, &QAbstractButton::clicked, this, &DesktopWindowButtons::toggleMaximized);
    connect(close, &QAbstractButton::clicked, this, &DesktopWindowButtons::closeWindow);
    // The maximise button shows what a click would do.
    maximise->glyphNow = [this] { return commands().isMaximized() ? kRestoreGlyph : kMaximizeGlyph; };

    connect(&TabCatalogue::instance(), &TabCatalogue::tabsRevisionChanged, this,
            &DesktopWindowButtons::refreshVersion);
    refreshVersion();
}

DesktopWindowButtons::~DesktopWindowButtons() = default;

void DesktopWindowButtons::setWindowCommands(platform::WindowCommands* commands) {
    g_commands = commands;
}

QString DesktopWindowButtons::versionText() const {
    return m_version ? m_version->text() : QString();
}

void DesktopWindowButtons::refreshVersion() {
    if (!m_version) return;
    const auto& company = session::signedIn().currentCompany;
    m_version->setText(titleBarVersionText(api::APICaller::appVersionName(), api::APICaller::appBuildNumber(),
                                           company ? company->id : std::nullopt));
}

platform::WindowCommands& DesktopWindowButtons::commands() {
    if (g_commands) return *g_commands;
    if (!m_ownCommands) m_ownCommands = platform::makeQtWindowCommands(window());
    return *m_ownCommands;
}

void DesktopWindowButtons::listenToTray(QObject* screen, TrayEntryHandler onEntry) {
    answerTray();
    g_trayListeners.push_back({screen, std::move(onEntry)});
}

void DesktopWindowButtons::answerTrayEntry(const QString& key) {
    platform::WindowCommands* window = trayCommands();
    if (!window) return;
    if (key == QLatin1String("show_window")) {
        window->show();
        window->focus();
    } else if (key == QLatin1String("exit_app")) {
        // The intercepted close saves the placement and ends the application.
        window->close();
    }
}

void DesktopWindowButtons::hideToTray() {
    platform::SystemTray& tray = platform::SystemTray::current();
    if (!tray.isAvailable()) {
        commands().minimize();
        return;
    }
    answerTray();
    if (!g_commands && g_trayWindow != window()) {
        g_trayWindow = window();
        g_trayWindowCommands.reset();
    }
    tray.setIcon(QString::fromLatin1(kTrayIcon));
    tray.setMenu({{QStringLiteral("show_window"), QStringLiteral("Show Window")},
                  {QString(), QString()},
                  {QStringLiteral("exit_app"), QStringLiteral("Exit App")}});
    tray.setToolTip(QString::fromLatin1(kTrayToolTip));
    tray.show();
    commands().hide();
}

void DesktopWindowButtons::minimize() {
    commands().minimize();
}

void DesktopWindowButtons::toggleMaximized() {
    commands().toggleMaximized();
    update();
}

void DesktopWindowButtons::closeWindow() {
    commands().close();
}

QSize DesktopWindowButtons::sizeHint() const {
    return {m_drawBar ? QWidget::sizeHint().width() : 0, look::titleBarHeight};
}

void DesktopWindowButtons::paintEvent(QPaintEvent*) {
    if (!m_drawBar) return;
    QPainter painter(this);
    const DashboardPalette& palette = AppTheme::palette();
    QLinearGradient gradient(0, 0, 0, height());
    const QList<qreal>& stops = palette.dashTitleBarColorStops;
    QColor clear = palette.dashTitleBarColor;
    clear.setAlpha(0);
    gradient.setColorAt(stops.value(0, 0.0), palette.dashTitleBarColor);
    gradient.setColorAt(stops.value(1, 1.0), clear);
    if (stops.value(0, 0.0) > 0) gradient.setColorAt(0, palette.dashTitleBarColor);
    painter.fillRect(rect(), gradient);
}

void DesktopWindowButtons::startWindowMove() {
    commands().startSystemMove();
}

bool DesktopWindowButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_moveArea) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) toggleMaximized();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) commands().startSystemMove();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora

#include "moc_desktop_window_buttons.cpp"
