#pragma once

// Whether the running build is still one the platform accepts. AppUpdate asks now and then for the
// lowest accepted build (hourly while checks succeed, every half hour while they fail, at most once per
// 50 s after a failure, and when the application is active again after half an hour) and turns
// `available` on when the running build is below it; AppUpdateStrip then offers the update screen.

#include "frame/top_strip.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace QCoro {
template <class T> class Task;
}

namespace velmora {

class AppUpdate : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 60'000;
    static constexpr qint64 kRegularAgeMs = 3'600'000;
    static constexpr qint64 kFailingAgeMs = 1'800'000;
    static constexpr qint64 kRetryGapMs = 50'000;
    static constexpr int kCheckTimeoutMs = 30'000;
    static constexpr int kFailuresCountedAsCheck = 6;

    // What the watcher reads of the world; tests replace them.
    struct Inputs {
        std::function<qint64()> nowMs; // program time
        std::function<bool()> isSignedIn;
        std::function<qint64()> runningBuild;                          // 0 when the version is no number
        std::function<QCoro::Task<std::optional<bool>>()> appIsTooOld; // none: the check failed
        std::function<void()> openUpdateScreen;
    };
    static void setInputs(Inputs inputs);
    static void resetInputs();

    [[nodiscard]] static AppUpdate& instance();

    [[nodiscard]] bool available() const { return m_available; }
    [[nodiscard]] int failures() const { return m_failures; }
    [[nodiscard]] bool checking() const { return m_checking; }
    [[nodiscard]] bool watching() const { return m_timer != nullptr; }

    // Once, after the window is shown; start-up counts as a completed check.
    static void startWatching();
    // The application is active again.
    static void onReturn();
    // Sign-out: forget the outcome; a check under way is dropped.
    static void resetSession();
    // Opens the update screen over the dashboard, with its way back.
    static void update();

    // The 60 s tick.
    QCoro::Task<void> onTick();
    QCoro::Task<void> checkIfOlderThan(qint64 ageMs);
    // The version call: true when the running build is below the minimum build, none when the answer
    // lacks it or the call failed.
    [[nodiscard]] static QCoro::Task<std::optional<bool>> appIsTooOld();

    // Stops the watch (tests; the program never stops it).
    void stopForTests();

signals:
    void availableChanged(bool available);

private:
    AppUpdate();
    ~AppUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setAvailable(bool available);

    bool m_available = false;
    std::unique_ptr<QTimer> m_timer;
    bool m_watchingReturn = false;
    std::optional<qint64> m_lastCompletedCheck;
    std::optional<qint64> m_lastAttempt;
    int m_failures = 0;
    int m_generation = 0;
    bool m_checking = false;
};

class AppUpdateStrip : public TopStrip {
    Q_OBJECT
public:
    explicit AppUpdateStrip(bool landscape, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
};

} // namespace velmora
