#pragma once

// The page of "/welcome", the common entry after signing in: it checks that this build is still
// supported, brings the unread count up to date, reads the store's setup status, and then either opens
// the setup wizard or hands over to the landing page. Clicks on the window are swallowed until that
// decision is taken (or for at most 20 s).

#include "models/store/dashboard_start_records.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace QCoro {
template <class T> class Task;
}

class QGraphicsOpacityEffect;

namespace velmora {

class TitleWidget;

namespace welcome {

class DashWelcomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashWelcomeScreen(QWidget* parent = nullptr);
    ~DashWelcomeScreen() override;

    // The status lists the setup field as missing.
    [[nodiscard]] bool needs(const QString& field) const;
    [[nodiscard]] const std::optional<SetupStatusEntity>& setupStatus() const { return m_setupStatus; }
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool tapsBlocked() const { return m_tapBlocker != nullptr; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }
    [[nodiscard]] QWidget* welcomeText() const { return m_welcome; }

    // Opens the setup wizard over this screen (again, when the person declines to leave it).
    QCoro::Task<void> checkNewUser();

    void stopLoading();
    void unblockTaps();
    // Once the dialog opened in the same step is on screen.
    void unblockTapsAfterDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> initializing();
    void blockTaps();
    void fadeWelcome(bool in);

    std::optional<SetupStatusEntity> m_setupStatus;
    bool m_ready = false;
    bool m_loading = true;
    bool m_blockTapsPending = true;
    bool m_shownOnce = false;
    QPointer<QWidget> m_tapBlocker;
    TitleWidget* m_frame = nullptr;
    QWidget* m_welcome = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QWidget* m_ring = nullptr;
};

} // namespace welcome
} // namespace velmora
