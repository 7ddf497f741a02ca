#pragma once

// The media framework's part of the program (platform/media_engine.h): the one library that links Qt's
// multimedia module, opened by the players on their first use. It uses Qt alone.

#include "platform/media_engine.h"
#include "platform/voice_recorder.h"

#include <QtGlobal>

extern "C" {
Q_DECL_EXPORT bool velmoraMediaDecodes();
Q_DECL_EXPORT velmora::platform::MediaEngine*
velmoraNewMediaEngine(velmora::platform::MediaEngine::Events events);
Q_DECL_EXPORT void velmoraPlaySound(const QString& asset, double volume);
Q_DECL_EXPORT velmora::platform::VoiceRecorder* velmoraNewVoiceRecorder();
}
