#include "platform/multimedia/qt_media.h"

#include "platform/multimedia/video_frame_image.h"
#include "platform/voice_recorder.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QPainter>
#include <QSoundEffect>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>

namespace velmora::platform::multimedia {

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

class QtMediaEngine : public MediaEngine {
public:
    explicit QtMediaEngine(Events events)
        : m_events(std::move(events)) {
        m_player.setAudioOutput(&m_output);
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_player,
                         [this](qint64 length) { tell(m_events.durationChanged, length); });
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player,
                         [this](qint64 at) { tell(m_events.positionChanged, at); });
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_player,
                         [this](QMediaPlayer::PlaybackState state) {
                             tell(m_events.playingChanged, state == QMediaPlayer::PlayingState);
                         });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::LoadedMedia && !m_loaded) {
                                 m_loaded = true;
                                 tell(m_events.loaded);
                             } else if (status == QMediaPlayer::InvalidMedia) {
                                 tell(m_events.failed);
                             } else if (status == QMediaPlayer::EndOfMedia) {
                                 tell(m_events.finished);
                             }
                         });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [this] { tell(m_events.failed); });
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
            QObject::connect(&m_sink, &QVideoSink::videoSizeChanged, &m_sink,
                             [this] { tell(m_events.videoSizeChanged, m_sink.videoSize()); });
        }
        return new VideoFrameView(m_sink, parent);
    }

private:
    template <typename... Args> static void tell(const std::function<void(Args...)>& event, Args... args) {
        if (event) event(args...);
    }

    Events m_events;
    // The sink outlives the player that feeds it.
    QVideoSink m_sink;
    QMediaPlayer m_player;
    QAudioOutput m_output;
    bool m_loaded = false;
    bool m_sinkSet = false;
};

// Qt Multimedia's recorder. The echo cancellation, noise suppression and gain of the settings are the
// input device's own: this Qt has no switch for them.
class MicrophoneRecorder : public VoiceRecorder {
public:
    bool microphoneAllowed() override { return true; } // no permission prompt on the desktop
    bool supportsFlac() override {
        QMediaFormat format(QMediaFormat::FLAC);
        return format.isSupported(QMediaFormat::Encode) &&
               format.supportedAudioCodecs(QMediaFormat::Encode).contains(QMediaFormat::AudioCodec::FLAC);
    }
    bool start(const QString& path, const VoiceRecordingSettings& settings) override {
        if (QMediaDevices::audioInputs().isEmpty()) return false;
        m_session = std::make_unique<QMediaCaptureSession>();
        m_input = std::make_unique<QAudioInput>(QMediaDevices::defaultAudioInput());
        m_recorder = std::make_unique<QMediaRecorder>();
        m_session->setAudioInput(m_input.get());
        m_session->setRecorder(m_recorder.get());
        QMediaFormat format(settings.flac ? QMediaFormat::FLAC : QMediaFormat::Wave);
        format.setAudioCodec(settings.flac ? QMediaFormat::AudioCodec::FLAC : QMediaFormat::AudioCodec::Wave);
        m_recorder->setMediaFormat(format);
        m_recorder->setAudioBitRate(settings.bitRate);
        m_recorder->setAudioSampleRate(settings.sampleRate);
        m_recorder->setAudioChannelCount(settings.channels);
        m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
        m_recorder->record();
        if (m_recorder->error() != QMediaRecorder::NoError) {
            release();
            return false;
        }
        return true;
    }
    QCoro::Task<std::optional<QString>> stop() override {
        if (!m_recorder) co_return std::nullopt;
        QMediaRecorder* recorder = m_recorder.get();
        if (recorder->recorderState() != QMediaRecorder::StoppedState) {
            recorder->stop();
            if (recorder->recorderState() != QMediaRecorder::StoppedState)
                co_await qCoro(recorder, &QMediaRecorder::recorderStateChanged);
        }
        const QUrl written = recorder->actualLocation();
        release();
        if (!written.isLocalFile()) co_return std::nullopt;
        co_return written.toLocalFile();
    }
    void cancel() override {
        if (m_recorder) m_recorder->stop();
        release();
    }

private:
    void release() {
        m_recorder.reset();
        m_input.reset();
        m_session.reset();
    }
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaRecorder> m_recorder;
};

} // namespace velmora::platform::multimedia

using velmora::platform::MediaEngine;
using velmora::platform::VoiceRecorder;

bool velmoraMediaDecodes() {
    static const bool decodes = !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
    return decodes;
}

MediaEngine* velmoraNewMediaEngine(MediaEngine::Events events) {
    return new velmora::platform::multimedia::QtMediaEngine(std::move(events));
}

// One sound effect per call, released when it has played to its end or could not be loaded. Assets
// are read from the program's resources (":/assets/sounds/…").
void velmoraPlaySound(const QString& asset, double volume) {
    // Owned by the application as well: without a sound device an effect may never get ready nor fail,
    // and it then goes with the application.
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl(QStringLiteral("qrc:/") + asset));
    effect->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
        else if (effect->status() == QSoundEffect::Ready)
            effect->play();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying()) effect->deleteLater();
    });
}

VoiceRecorder* velmoraNewVoiceRecorder() {
    return new velmora::platform::multimedia::MicrophoneRecorder;
}
