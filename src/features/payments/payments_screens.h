#pragma once

// The payments area's screens for the catalogue, and its top-up dialog for the areas that ask for it.

namespace velmora::payments {

void registerPaymentsScreens();

} // namespace velmora::payments
