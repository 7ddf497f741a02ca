#pragma once

// Records a voice note from the microphone into a file. Screens reach it through current(), which tests
// replace with the fake; the fake writes its fixture bytes into the file when it is stopped.

#include <QByteArray>
#include <QCoroTask>
#include <QFile>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::platform {

struct VoiceRecordingSettings {
    bool flac = false; // else WAV
    int bitRate = 128000;
    int sampleRate = 16000;
    int channels = 1;
    bool automaticGain = false;
    bool echoCancellation = true;
    bool noiseSuppression = true;
};

class VoiceRecorder {
public:
    virtual ~VoiceRecorder() = default;
    // Whether the person lets the dashboard use the microphone.
    [[nodiscard]] virtual bool microphoneAllowed() = 0;
    [[nodiscard]] virtual bool supportsFlac() = 0;
    // Starts recording into the file; false when the microphone cannot be reached.
    [[nodiscard]] virtual bool start(const QString& path, const VoiceRecordingSettings& settings) = 0;
    // Ends the recording: the path of the written file, or nothing.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> stop() = 0;
    // Ends the recording and keeps nothing.
    virtual void cancel() = 0;

    // The process-wide recorder; nullptr restores the real one. The caller keeps ownership.
    [[nodiscard]] static VoiceRecorder& current();
    static void setCurrent(VoiceRecorder* recorder);
};

class FakeVoiceRecorder : public VoiceRecorder {
public:
    bool microphoneAllowed() override { return allowed; }
    bool supportsFlac() override { return flac; }
    bool start(const QString& path, const VoiceRecordingSettings& settings) override {
        if (!starts) return false;
        recordingPath = path;
        started.append(settings);
        recording = true;
        return true;
    }
    QCoro::Task<std::optional<QString>> stop() override {
        recording = false;
        QFile file(recordingPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(fixture) != fixture.size()) co_return std::nullopt;
        file.close();
        co_return recordingPath;
    }
    void cancel() override {
        recording = false;
        ++cancels;
    }

    bool allowed = true;
    bool flac = true;
    bool starts = true;
    QByteArray fixture = QByteArray("fLaC voice note", 15);
    QString recordingPath;
    bool recording = false;
    int cancels = 0;
    QList<VoiceRecordingSettings> started;
};

} // namespace velmora::platform
