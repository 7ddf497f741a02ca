#pragma once

// The update screen: the installed and the newest version, the download with its progress, and the
// start of the installer. Inside the dashboard it sits in the page frame titled "Update Software";
// otherwise it is a rounded panel filling the window. What it does lives in UpdateFlow.

#include "session/update_flow.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class TitleWidget;

class ProgressRing;
class SegmentedProgressBar;

class UpdateAppView : public QWidget {
    Q_OBJECT
public:
    // Asks for the versions at once.
    UpdateAppView(bool inDashboard, bool showBack, QWidget* parent = nullptr,
                  QString installerFolder = session::UpdateFlow::defaultInstallerFolder());
    ~UpdateAppView() override;

    [[nodiscard]] session::UpdateFlow& flow() { return *m_flow; }
    [[nodiscard]] bool inDashboard() const { return m_inDashboard; }
    [[nodiscard]] bool showBack() const { return m_showBack; }

    // For tests and the routes.
    [[nodiscard]] QPushButton* downloadButton() const { return m_download; }
    [[nodiscard]] QPushButton* installButton() const { return m_install; }
    [[nodiscard]] QWidget* backControl() const;
    [[nodiscard]] QLabel* percentLabel() const { return m_percent; }
    [[nodiscard]] QLabel* availableVersionLabel() const { return m_available; }
    [[nodiscard]] SegmentedProgressBar* progressBar() const { return m_bar; }
    [[nodiscard]] bool installSpinnerShown() const;

    // "42%": progress x 100 without decimals.
    [[nodiscard]] static QString percentText(double progress);

signals:
    // The back control: the route returns to the previous screen.
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    void placeInstallButton();

    bool m_inDashboard;
    bool m_showBack;
    session::UpdateFlow* m_flow;
    TitleWidget* m_frame = nullptr;
    QWidget* m_panel = nullptr;
    QPushButton* m_back = nullptr;
    QLabel* m_installed = nullptr;
    QLabel* m_availableTitle = nullptr;
    QLabel* m_available = nullptr;
    QWidget* m_checkingSpinner = nullptr;
    QPushButton* m_download = nullptr;
    QLabel* m_percent = nullptr;
    SegmentedProgressBar* m_bar = nullptr;
    QPushButton* m_install = nullptr;
    ProgressRing* m_installSpinner = nullptr;
    QWidget* m_installRow = nullptr;
};

} // namespace velmora
