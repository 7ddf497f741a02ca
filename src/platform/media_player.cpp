#include "platform/media_player.h"

#include "platform/video_frame_image.h"

#include <QAudioOutput>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace velmora::platform {

namespace media_player_parts {

// Draws the player's frames, each converted at the size it is shown and centred on black: a plain
// widget with no native window and no graphics context.
class VideoFrameView : public QWidget {
public:
    VideoFrameView(QVideoSink& sink, QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(&sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (!isVisible()) return;
            m_frame = videoFrameImage(frame, size() * devicePixelRatioF());
            m_frame.setDevicePixelRatio(devicePixelRatioF());
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (m_frame.isNull()) return;
        const QSizeF shown = m_frame.deviceIndependentSize();
        p.drawImage(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), m_frame);
    }

private:
    QImage m_frame;
};

class QtPlayer : public MediaPlayer {
public:
    QtPlayer() {
        m_player.setAudioOutput(&m_output);
        connect(&m_player, &QMediaPlayer::durationChanged, this, &MediaPlayer::durationChanged);
        connect(&m_player, &QMediaPlayer::positionChanged, this, &MediaPlayer::positionChanged);
        connect(&m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) {
                    emit playingChanged(state == QMediaPlayer::PlayingState);
                });
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia && !m_loaded) {
                m_loaded = true;
                emit loaded();
            } else if (status == QMediaPlayer::InvalidMedia) {
                emit failed();
            } else if (status == QMediaPlayer::EndOfMedia) {
                emit finished();
            }
        });
        connect(&m_player, &QMediaPlayer::errorOccurred, this, [this] { emit failed(); });
    }
    void setSource(const QUrl& localFile) override {
        m_loaded = false;
        m_player.setSource(localFile);
    }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void seek(qint64 milliseconds) override { m_player.setPosition(milliseconds); }
    [[nodiscard]] bool playing() const override {
        return m_player.playbackState() == QMediaPlayer::PlayingState;
    }
    [[nodiscard]] qint64 duration() const override { return m_player.duration(); }
    [[nodiscard]] qint64 position() const override { return m_player.position(); }
    [[nodiscard]] QSize videoSize() const override { return m_sink.videoSize(); }
    [[nodiscard]] QWidget* createVideoView(QWidget* parent) override {
        if (!m_sinkSet) {
            m_sinkSet = true;
            m_player.setVideoSink(&m_sink);
            connect(&m_sink, &QVideoSink::videoSizeChanged, this,
                    [this] { emit videoSizeChanged(m_sink.videoSize()); });
        }
        return new VideoFrameView(m_sink, parent);
    }

private:
    // The sink outlives the player that feeds it.
    QVideoSink m_sink;
    QMediaPlayer m_player;
    QAudioOutput m_output;
    bool m_loaded = false;
    bool m_sinkSet = false;
};

// A machine whose media framework decodes nothing (no plug-ins installed) cannot build a player at all:
// every file it is given has failed.
class NoPlayer : public MediaPlayer {
public:
    void setSource(const QUrl&) override {
        QTimer::singleShot(0, this, [this] { emit failed(); });
    }
    void play() override {}
    void pause() override {}
    void seek(qint64) override {}
    [[nodiscard]] bool playing() const override { return false; }
    [[nodiscard]] qint64 duration() const override { return 0; }
    [[nodiscard]] qint64 position() const override { return 0; }
    [[nodiscard]] QSize videoSize() const override { return {}; }
    [[nodiscard]] QWidget* createVideoView(QWidget* parent) override { return new QWidget(parent); }
};

bool canDecode() {
    static const bool decodes = !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
    return decodes;
}

MediaPlayer::Factory& factory() {
    static MediaPlayer::Factory current;
    return current;
}

} // namespace media_player_parts

std::unique_ptr<MediaPlayer> MediaPlayer::create() {
    if (const auto& make = media_player_parts::factory()) return make();
    if (!media_player_parts::canDecode()) return std::make_unique<media_player_parts::NoPlayer>();
    return std::make_unique<media_player_parts::QtPlayer>();
}

void MediaPlayer::setFactory(Factory factory) {
    media_player_parts::factory() = std::move(factory);
}

QWidget* FakeMediaPlayer::createVideoView(QWidget* parent) {
    return new QWidget(parent);
}

} // namespace velmora::platform

#include "moc_media_player.cpp"
