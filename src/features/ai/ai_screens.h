#pragma once

// The AI console's screen for the catalogue.

namespace velmora::ai {

void registerAiScreens();

} // namespace velmora::ai
