#include "platform/voice_recorder.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace velmora::platform {

namespace voice_recorder_parts {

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

VoiceRecorder* g_currentRecorder = nullptr;

} // namespace voice_recorder_parts

VoiceRecorder& VoiceRecorder::current() {
    static voice_recorder_parts::MicrophoneRecorder real;
    return voice_recorder_parts::g_currentRecorder ? *voice_recorder_parts::g_currentRecorder : real;
}

void VoiceRecorder::setCurrent(VoiceRecorder* recorder) {
    voice_recorder_parts::g_currentRecorder = recorder;
}

} // namespace velmora::platform
