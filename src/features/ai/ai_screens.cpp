#include "features/ai/ai_screens.h"

#include "features/ai/ai_console_aggregators_tab.h"
#include "features/ai/ai_console_qa_tab.h"
#include "features/ai/ai_console_references_tab.h"
#include "features/ai/ai_console_rules_tab.h"
#include "features/ai/ai_console_tools_tab.h"
#include "features/ai/ai_console_view.h"
#include "navigation/screen_catalog.h"

namespace velmora::ai {

void registerAiScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("AiConsoleView"),
                                  [](const ScreenRequest&) -> QWidget* { return new AiConsoleView; });
    registerAiConsoleTab(1, [] { return new AiConsoleQaTab; });
    registerAiConsoleTab(2, [] { return new AiConsoleRulesTab; });
    registerAiConsoleTab(3, [] { return new AiConsoleReferencesTab; });
    registerAiConsoleTab(4, [] { return new AiConsoleToolsTab; });
    registerAiConsoleTab(5, [] { return new AiConsoleAggregatorsTab; });
}

} // namespace velmora::ai
