#pragma once

namespace velmora::inbox {

// Registers the conversation screen with the screen catalogue.
void registerInboxScreens();

} // namespace velmora::inbox
