#pragma once

// Plays short sound assets ("assets/sounds/error.wav") once. Playing never reports a failure: a sound
// that cannot be loaded or played is simply not heard.

#include <QList>
#include <QString>

namespace velmora::platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Volume from 0 to 1 (clamped); returns at once.
    virtual void play(const QString& asset, double volume) = 0;

    // The process-wide player; nullptr restores the real one. The caller keeps ownership.
    [[nodiscard]] static SoundPlayer& current();
    static void setCurrent(SoundPlayer* player);
};

// Records what would have played (tests).
class FakeSoundPlayer : public SoundPlayer {
public:
    struct Played {
        QString asset;
        double volume;
    };
    void play(const QString& asset, double volume) override { played.append({asset, volume}); }
    QList<Played> played;
};

} // namespace velmora::platform
