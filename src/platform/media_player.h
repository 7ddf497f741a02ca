#pragma once

// Plays one local audio or video file. A machine without a sound output still loads a file and reports
// its length; a file that cannot be played reports `failed`. Players come from create(), which tests
// point at a factory of fakes.

#include <QObject>
#include <QSize>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace velmora::platform {

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Loads the file; `loaded` or `failed` follows.
    virtual void setSource(const QUrl& localFile) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 milliseconds) = 0;
    [[nodiscard]] virtual bool playing() const = 0;
    [[nodiscard]] virtual qint64 duration() const = 0;
    [[nodiscard]] virtual qint64 position() const = 0;
    // The size of a video's picture; empty until it is known.
    [[nodiscard]] virtual QSize videoSize() const = 0;
    // A widget of `parent` that shows the video.
    [[nodiscard]] virtual QWidget* createVideoView(QWidget* parent) = 0;

    [[nodiscard]] static std::unique_ptr<MediaPlayer> create();
    using Factory = std::function<std::unique_ptr<MediaPlayer>()>;
    // An empty factory restores the real players.
    static void setFactory(Factory factory);

signals:
    void loaded();
    void failed();
    void durationChanged(qint64 milliseconds);
    void positionChanged(qint64 milliseconds);
    void playingChanged(bool playing);
    // Played to its end.
    void finished();
    void videoSizeChanged(QSize size);
};

// A player that does what it is told and reports what the test makes it report.
class FakeMediaPlayer : public MediaPlayer {
public:
    void setSource(const QUrl& localFile) override { source = localFile; }
    void play() override { setPlaying(true); }
    void pause() override { setPlaying(false); }
    void seek(qint64 milliseconds) override {
        at = milliseconds;
        emit positionChanged(at);
    }
    [[nodiscard]] bool playing() const override { return isPlaying; }
    [[nodiscard]] qint64 duration() const override { return length; }
    [[nodiscard]] qint64 position() const override { return at; }
    [[nodiscard]] QSize videoSize() const override { return size; }
    [[nodiscard]] QWidget* createVideoView(QWidget* parent) override;

    // The file has loaded with this length (and picture size).
    void finishLoading(qint64 milliseconds, QSize pictureSize = {}) {
        length = milliseconds;
        size = pictureSize;
        emit durationChanged(length);
        if (!size.isEmpty()) emit videoSizeChanged(size);
        emit loaded();
    }
    void reachEnd() {
        at = length;
        emit positionChanged(at);
        emit finished();
    }
    void setPlaying(bool on) {
        if (isPlaying == on) return;
        isPlaying = on;
        emit playingChanged(on);
    }

    QUrl source;
    bool isPlaying = false;
    qint64 length = 0;
    qint64 at = 0;
    QSize size;
};

} // namespace velmora::platform
