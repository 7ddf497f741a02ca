#pragma once

namespace velmora::broadcasts {

// The contacts screen in the screen catalogue, and its editor behind a conversation's "Edit contact".
void registerBroadcastScreens();

} // namespace velmora::broadcasts
