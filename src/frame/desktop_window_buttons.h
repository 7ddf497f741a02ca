#pragma once

// The window's own title bar (the window has no native one): the running version, a strip that moves
// the window, and the buttons to hide to the tray, minimise, maximise or restore and close. Full-window
// screens put the blank form at their top to keep their content below the bar.

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace velmora::platform {
class WindowCommands;
}

namespace velmora {

class FitTextLabel;

// "v" name " (" build ")", then " (" store id ")" when a store is signed in: "v2.4.1 (57) (1203)".
[[nodiscard]] QString titleBarVersionText(const QString& versionName, qint64 buildNumber,
                                          std::optional<qint64> storeId);

class DesktopWindowButtons : public QWidget {
    Q_OBJECT
public:
    // true draws the bar; false a blank strip of the bar's height.
    explicit DesktopWindowButtons(bool drawBar, QWidget* parent = nullptr);
    ~DesktopWindowButtons() override;

    // The commands of the dashboard's window (start-up sets them; tests a fake). While none are set the
    // bar drives the window it lies in through Qt.
    static void setWindowCommands(platform::WindowCommands* commands);

    [[nodiscard]] bool drawsBar() const { return m_drawBar; }
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] QWidget* moveArea() const { return m_moveArea; }

    // The buttons' actions. Without a tray on this desktop, hiding minimises instead: a hidden window
    // with no icon to bring it back would be lost.
    void hideToTray();
    void minimize();
    void toggleMaximized();
    void closeWindow();
    // Hands the press under way to the window manager, as the move strip does (a full-page editor's
    // title area moves the window through the blank strip's commands).
    void startWindowMove();

    // The sign-in screen and each dashboard shell answer the tray icon while they exist: the latest
    // live listener gets the menu entry's key, and a click on the icon as "show_window".
    using TrayEntryHandler = std::function<void(const QString& key)>;
    static void listenToTray(QObject* screen, TrayEntryHandler onEntry);
    // "show_window" shows and focuses the window; "exit_app" closes it through the intercepted close,
    // which saves the placement and ends the application; any other key does nothing.
    static void answerTrayEntry(const QString& key);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] platform::WindowCommands& commands();
    void refreshVersion();

    bool m_drawBar;
    QWidget* m_moveArea = nullptr;
    FitTextLabel* m_version = nullptr;
    std::unique_ptr<platform::WindowCommands> m_ownCommands;
};

} // namespace velmora
