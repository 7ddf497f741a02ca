#pragma once

// The store administration screens' entries in the screen catalogue.

namespace velmora::admin {

void registerAdminScreens();

} // namespace velmora::admin
