#pragma once

namespace velmora::welcome {

// The welcome screen of "/welcome" (with its setup wizard).
void registerWelcomeScreens();

} // namespace velmora::welcome
