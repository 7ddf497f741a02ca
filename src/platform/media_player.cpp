#include "platform/media_player.h"

#include <QAudioOutput>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoSink>
#include <QVideoWidget>

namespace velmora::platform {

namespace media_player_parts {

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
    [[nodiscard]] QSize videoSize() const override {
        const QVideoSink* sink = m_player.videoSink();
        return sink ? sink->videoSize() : QSize();
    }
    [[nodiscard]] QWidget* createVideoView(QWidget* parent) override {
        auto* view = new QVideoWidget(parent);
        m_player.setVideoOutput(view);
        if (QVideoSink* sink = view->videoSink())
            connect(sink, &QVideoSink::videoSizeChanged, this,
                    [this, sink] { emit videoSizeChanged(sink->videoSize()); });
        return view;
    }

private:
    QMediaPlayer m_player;
    QAudioOutput m_output;
    bool m_loaded = false;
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
