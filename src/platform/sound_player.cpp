#include "platform/sound_player.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

namespace velmora::platform {
namespace {

// One sound effect per call, released when it has played to its end or could not be loaded. Assets
// are read from the program's resources (":/assets/sounds/…").
class EffectPlayer : public SoundPlayer {
public:
    void play(const QString& asset, double volume) override {
        // Owned by the application as well: without a sound device an effect may never get ready
        // nor fail, and it then goes with the application.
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
