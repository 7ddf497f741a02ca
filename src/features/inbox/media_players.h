#pragma once

// The players inside audio and video messages. Each fetches its medium through the media cache when it
// is first shown, and reports to InboxMediaCoordinator, which lets one medium play at a time across the
// dashboard: starting one pauses the one that was playing.

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSlider;
class QStackedLayout;
class QToolButton;

namespace velmora::platform {
class MediaPlayer;
}

namespace velmora::inbox {

class InboxMediaCoordinator {
public:
    [[nodiscard]] static InboxMediaCoordinator& instance();
    // Pauses the player that plays now, unless it is `bubble`, and holds `bubble`'s pause.
    void becameActive(QObject* bubble, std::function<void()> pause);
    // Holds nothing when `bubble` is the one held; anything else changes nothing.
    void resigned(QObject* bubble);
    [[nodiscard]] QObject* active() const { return m_active; }

private:
    QPointer<QObject> m_active;
    std::function<void()> m_pause;
};

// What a player of a message shows.
enum class PlayerState { Loading, Ready, Failed };

// Shared by the two players: the medium, its player, the state and the coordinator.
class MessagePlayer : public QWidget {
    Q_OBJECT
public:
    MessagePlayer(qint64 conversationId, qint64 messageId, std::optional<QString> mime, bool audio,
                  QWidget* parent);
    ~MessagePlayer() override;

    [[nodiscard]] qint64 messageId() const { return m_messageId; }
    [[nodiscard]] PlayerState state() const { return m_state; }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] platform::MediaPlayer* player() const { return m_player.get(); }
    // Plays, or pauses while playing.
    void toggle();
    // The size the message's row gives the player.
    [[nodiscard]] virtual QSize wantedSize() const = 0;

signals:
    // The wanted size changed (loaded, failed, the video's picture size known).
    void sizeChanged();

protected:
    void showEvent(QShowEvent* event) override;
    virtual void onLoaded() {}
    virtual void redraw() = 0;
    void fail();

    std::unique_ptr<platform::MediaPlayer> m_player;
    PlayerState m_state = PlayerState::Loading;
    bool m_playing = false;
    qint64 m_duration = 0;
    qint64 m_position = 0;

private:
    QCoro::Task<> start();
    void setPlaying(bool playing);

    qint64 m_conversationId;
    qint64 m_messageId;
    std::optional<QString> m_mime;
    bool m_audio;
    bool m_started = false;
};

// A compact player: a round play button, a seek bar and the time under it.
class InboxAudioBubble : public MessagePlayer {
    Q_OBJECT
public:
    InboxAudioBubble(qint64 conversationId, qint64 messageId, std::optional<QString> mime,
                     QWidget* parent = nullptr);
    [[nodiscard]] QSize wantedSize() const override;
    [[nodiscard]] QToolButton* playButton() const { return m_button; }
    [[nodiscard]] QSlider* seekBar() const { return m_seek; }
    [[nodiscard]] QLabel* timeLabel() const { return m_time; }
    [[nodiscard]] QLabel* failedLabel() const { return m_failedText; }

protected:
    void redraw() override;

private:
    QStackedLayout* m_pages = nullptr;
    QToolButton* m_button = nullptr;
    QSlider* m_seek = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_failedText = nullptr;
};

// The video in its picture's proportions with a play button and a seek bar under it.
class InboxVideoBubble : public MessagePlayer {
    Q_OBJECT
public:
    InboxVideoBubble(qint64 conversationId, qint64 messageId, std::optional<QString> mime,
                     QWidget* parent = nullptr);
    [[nodiscard]] QSize wantedSize() const override;
    [[nodiscard]] QToolButton* playButton() const { return m_button; }
    [[nodiscard]] QLabel* failedLabel() const { return m_failedText; }
    [[nodiscard]] QWidget* videoView() const { return m_view; }

protected:
    void onLoaded() override;
    void redraw() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedLayout* m_pages = nullptr;
    QWidget* m_ready = nullptr;
    QWidget* m_view = nullptr;
    QToolButton* m_button = nullptr;
    QSlider* m_seek = nullptr;
    QLabel* m_failedText = nullptr;
    QSize m_pictureSize;
};

} // namespace velmora::inbox
