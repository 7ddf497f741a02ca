#include "platform/voice_recorder.h"

#include "platform/media_engine.h"
#include "platform/own_library.h"

#include <memory>

namespace velmora::platform {

namespace voice_recorder_parts {

// Where the multimedia library cannot be opened: no microphone can be reached.
class NoRecorder : public VoiceRecorder {
public:
    bool microphoneAllowed() override { return true; }
    bool supportsFlac() override { return false; }
    bool start(const QString&, const VoiceRecordingSettings&) override { return false; }
    QCoro::Task<std::optional<QString>> stop() override { co_return std::nullopt; }
    void cancel() override {}
};

// The multimedia library's recorder of the microphone, made on first use.
VoiceRecorder& realRecorder() {
    static const std::unique_ptr<VoiceRecorder> real = []() -> std::unique_ptr<VoiceRecorder> {
        if (const auto make = ownLibraryFunction<NewVoiceRecorder>(QStringLiteral("velmora_multimedia"),
                                                                   kNewVoiceRecorderEntry,
                                                                   "voice notes cannot be recorded"))
            return std::unique_ptr<VoiceRecorder>(make());
        return std::make_unique<NoRecorder>();
    }();
    return *real;
}

VoiceRecorder* g_currentRecorder = nullptr;

} // namespace voice_recorder_parts

VoiceRecorder& VoiceRecorder::current() {
    return voice_recorder_parts::g_currentRecorder ? *voice_recorder_parts::g_currentRecorder
                                                   : voice_recorder_parts::realRecorder();
}

void VoiceRecorder::setCurrent(VoiceRecorder* recorder) {
    voice_recorder_parts::g_currentRecorder = recorder;
}

} // namespace velmora::platform
