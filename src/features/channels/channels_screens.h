#pragma once

namespace velmora::channels {

// The messaging settings screens in the screen catalogue.
void registerChannelScreens();

} // namespace velmora::channels
