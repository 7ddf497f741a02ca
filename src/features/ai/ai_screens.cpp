#include "features/ai/ai_screens.h"

#include "features/ai/ai_console_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::ai {

void registerAiScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("AiConsoleView"),
                                  [](const ScreenRequest&) -> QWidget* { return new AiConsoleView; });
}

} // namespace velmora::ai
