#pragma once

namespace velmora::inbox {

// Registers the inbox and the conversation screen with the screen catalogue.
void registerInboxScreens();

} // namespace velmora::inbox
