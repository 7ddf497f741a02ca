#pragma once

// What the multimedia library (platform/multimedia, opened on the first player or sound) gives the
// program: a player of one local file that tells what happens through the callbacks it was made with,
// short sounds played once, and the microphone's recorder. The program's players (media_player.h,
// sound_player.h) stand on it, so that no start-up loads the media framework and its audio libraries. Plain
// C++ with Qt's value types: no object of the library is a QObject of the program's.

#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace velmora::platform {

class MediaEngine {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void()> failed;
        std::function<void()> finished;
        std::function<void(qint64)> durationChanged;
        std::function<void(qint64)> positionChanged;
        std::function<void(bool)> playingChanged;
        std::function<void(QSize)> videoSizeChanged;
    };

    virtual ~MediaEngine() = default;
    virtual void setSource(const QUrl& localFile) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 milliseconds) = 0;
    [[nodiscard]] virtual bool playing() const = 0;
    [[nodiscard]] virtual qint64 duration() const = 0;
    [[nodiscard]] virtual qint64 position() const = 0;
    [[nodiscard]] virtual QSize videoSize() const = 0;
    [[nodiscard]] virtual QWidget* createVideoView(QWidget* parent) = 0;
};

// The library's entries, looked up by these names.
// Whether the media framework decodes anything here (no plug-ins: nothing can be played).
using MediaDecodes = bool (*)();
inline constexpr const char* kMediaDecodesEntry = "velmoraMediaDecodes";
// A new player that reports through `events`; the caller owns it.
using NewMediaEngine = MediaEngine* (*)(MediaEngine::Events events);
inline constexpr const char* kNewMediaEngineEntry = "velmoraNewMediaEngine";
// Plays the sound of a resource path ("assets/sounds/error.wav") once at a volume from 0 to 1.
using PlaySound = void (*)(const QString& asset, double volume);
inline constexpr const char* kPlaySoundEntry = "velmoraPlaySound";
// The microphone's recorder (voice_recorder.h); the caller owns it.
class VoiceRecorder;
using NewVoiceRecorder = VoiceRecorder* (*)();
inline constexpr const char* kNewVoiceRecorderEntry = "velmoraNewVoiceRecorder";

} // namespace velmora::platform
