#include "platform/media_player.h"

#include "platform/media_engine.h"
#include "platform/own_library.h"

#include <QTimer>
#include <QWidget>

namespace velmora::platform {

namespace media_player_parts {

// A player of the multimedia library's engine: what the engine tells becomes the player's signals.
class LibraryPlayer : public MediaPlayer {
public:
    explicit LibraryPlayer(NewMediaEngine make) {
        MediaEngine::Events events;
        events.loaded = [this] { emit loaded(); };
        events.failed = [this] { emit failed(); };
        events.finished = [this] { emit finished(); };
        events.durationChanged = [this](qint64 length) { emit durationChanged(length); };
        events.positionChanged = [this](qint64 at) { emit positionChanged(at); };
        events.playingChanged = [this](bool playing) { emit playingChanged(playing); };
        events.videoSizeChanged = [this](QSize size) { emit videoSizeChanged(size); };
        m_engine.reset(make(std::move(events)));
    }
    void setSource(const QUrl& localFile) override { m_engine->setSource(localFile); }
    void play() override { m_engine->play(); }
    void pause() override { m_engine->pause(); }
    void seek(qint64 milliseconds) override { m_engine->seek(milliseconds); }
    [[nodiscard]] bool playing() const override { return m_engine->playing(); }
    [[nodiscard]] qint64 duration() const override { return m_engine->duration(); }
    [[nodiscard]] qint64 position() const override { return m_engine->position(); }
    [[nodiscard]] QSize videoSize() const override { return m_engine->videoSize(); }
    [[nodiscard]] QWidget* createVideoView(QWidget* parent) override {
        return m_engine->createVideoView(parent);
    }

private:
    std::unique_ptr<MediaEngine> m_engine;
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

// The library's engine maker, or null where the library cannot be opened or its framework decodes
// nothing (no plug-ins installed).
NewMediaEngine engineMaker() {
    static const NewMediaEngine make = [] {
        const char* without = "media cannot be played";
        const auto decodes = ownLibraryFunction<MediaDecodes>(QStringLiteral("velmora_multimedia"),
                                                              kMediaDecodesEntry, without);
        if (!decodes) return NewMediaEngine{};
        const auto found = ownLibraryFunction<NewMediaEngine>(QStringLiteral("velmora_multimedia"),
                                                              kNewMediaEngineEntry, without);
        return found && decodes() ? found : NewMediaEngine{};
    }();
    return make;
}

MediaPlayer::Factory& factory() {
    static MediaPlayer::Factory current;
    return current;
}

} // namespace media_player_parts

std::unique_ptr<MediaPlayer> MediaPlayer::create() {
    if (const auto& make = media_player_parts::factory()) return make();
    if (const NewMediaEngine make = media_player_parts::engineMaker())
        return std::make_unique<media_player_parts::LibraryPlayer>(make);
    return std::make_unique<media_player_parts::NoPlayer>();
}

void MediaPlayer::setFactory(Factory factory) {
    media_player_parts::factory() = std::move(factory);
}

QWidget* FakeMediaPlayer::createVideoView(QWidget* parent) {
    return new QWidget(parent);
}

} // namespace velmora::platform

#include "moc_media_player.cpp"
