#include "platform/sound_player.h"

#include "platform/media_engine.h"
#include "platform/own_library.h"

namespace velmora::platform {
namespace {

// The multimedia library's sounds; where it cannot be opened nothing is heard.
class EffectPlayer : public SoundPlayer {
public:
    void play(const QString& asset, double volume) override {
        static const auto playSound = ownLibraryFunction<PlaySound>(
            QStringLiteral("velmora_multimedia"), kPlaySoundEntry, "sounds cannot be played");
        if (playSound) playSound(asset, volume);
    }
};

SoundPlayer* g_currentSoundPlayer = nullptr;

} // namespace

SoundPlayer& SoundPlayer::current() {
    static EffectPlayer real;
    return g_currentSoundPlayer ? *g_currentSoundPlayer : real;
}

void SoundPlayer::setCurrent(SoundPlayer* player) {
    g_currentSoundPlayer = player;
}

} // namespace velmora::platform
