#pragma once

// The players inside audio and video messages. Each fetches its medium through the media cache when it
// is first shown, makes its media player when it is first played, and reports to InboxMediaCoordinator, which
// lets one medium play at a time across the dashboard: starting one pauses the one that was playing.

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
class QVBoxLayout;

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

// What a player of a message shows: the medium being fetched, ready to play, or unavailable.
enum class PlayerState { Loading, Ready, Failed };

// Shared by the two players: the medium, its player, the state and the coordinator. The medium is fetched
// into the media cache when the bubble is first shown; the media player itself is made only when the
// merchant plays it, and `release()` lets it go again (the bubble left the view, or its screen closed).
class MessagePlayer : public QWidget {
    Q_OBJECT
public:
    MessagePlayer(qint64 conversationId, qint64 messageId, std::optional<QString> mime, bool audio,
                  QWidget* parent);
    ~MessagePlayer() override;

    [[nodiscard]] qint64 messageId() const { return m_messageId; }
    [[nodiscard]] PlayerState state() const { return m_state; }
    [[nodiscard]] bool playing() const { return m_playing; }
    // The media player while there is one (from the first play until released).
    [[nodiscard]] platform::MediaPlayer* player() const { return m_player.get(); }
    // Plays (making the player when there is none), or pauses while playing.
    void toggle();
    // Stops and drops the media player; the next play makes a new one from the cached file.
    void release();
    // The size the message's row gives the player: the same in every state, so that the thread is laid
    // out once.
    [[nodiscard]] virtual QSize wantedSize() const = 0;

signals:
    void playingChanged(bool playing);

protected:
    void showEvent(QShowEvent* event) override;
    // A player was made (`m_player` is set) or is about to be dropped.
    virtual void playerMade() {}
    virtual void playerDropped() {}
    virtual void redraw() = 0;
    void fail();

    std::unique_ptr<platform::MediaPlayer> m_player;
    PlayerState m_state = PlayerState::Loading;
    bool m_playing = false;
    qint64 m_duration = 0;
    qint64 m_position = 0;

private:
    QCoro::Task<> start();
    void makePlayer();
    void setPlaying(bool playing);

    qint64 m_conversationId;
    qint64 m_messageId;
    std::optional<QString> m_mime;
    bool m_audio;
    bool m_started = false;
    bool m_playWhenLoaded = false;
    QString m_file;
};

// The sizes of the two players in a message's row.
[[nodiscard]] QSize audioBubbleSize();
[[nodiscard]] QSize videoBubbleSize();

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

// The video, fitted into a box of 16:9 at the look's largest size, with a play button and a seek bar under
// it.
class InboxVideoBubble : public MessagePlayer {
    Q_OBJECT
public:
    InboxVideoBubble(qint64 conversationId, qint64 messageId, std::optional<QString> mime,
                     QWidget* parent = nullptr);
    [[nodiscard]] QSize wantedSize() const override;
    [[nodiscard]] QToolButton* playButton() const { return m_button; }
    [[nodiscard]] QLabel* failedLabel() const { return m_failedText; }
    // The player's picture while there is a player; nothing before the first play.
    [[nodiscard]] QWidget* videoView() const { return m_view; }

protected:
    void playerMade() override;
    void playerDropped() override;
    void redraw() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedLayout* m_pages = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_ready = nullptr;
    QWidget* m_still = nullptr; // the dark box in the picture's place before the video plays
    QPointer<QWidget> m_view;
    QToolButton* m_button = nullptr;
    QSlider* m_seek = nullptr;
    QLabel* m_failedText = nullptr;
};

} // namespace velmora::inbox
