#pragma once

// The root of the dashboard window, alive for the whole run: the impersonation banner's place above the
// rest of the window, and under it the navigator with the custom title bar pinned across its top edge,
// over the pages. The toasts, the loading overlay and the dialogs stand over all of it (OverlayHost).

#include <QPointer>
#include <QWidget>

namespace velmora {

class Router;

class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);
    ~MyApp() override;

    // The root navigator (MyApp.navigatorKey); Router::root() answers with it while this lives.
    [[nodiscard]] Router* navigator() const { return m_navigator; }

    // The layers that the banner and the title bar fill in; each replaces an earlier one.
    void setBanner(QWidget* banner);
    void setTitleBar(QWidget* titleBar);
    [[nodiscard]] QWidget* banner() const { return m_banner; }
    [[nodiscard]] QWidget* titleBar() const { return m_titleBar; }

    // Opens the initial route "/".
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeTitleBar();

    QWidget* m_content;
    Router* m_navigator;
    QWidget* m_banner = nullptr;
    QWidget* m_titleBar = nullptr;
    QPointer<QWidget> m_closeWatched;
};

} // namespace velmora
