#pragma once

namespace velmora::entry {

// The start screen of "/" and the sign-in screen of "/login" and "/invite".
void registerEntryScreens();

} // namespace velmora::entry
