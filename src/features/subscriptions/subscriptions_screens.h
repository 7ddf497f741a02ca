#pragma once

namespace velmora::subscriptions {

// The subscription screens in the screen catalogue.
void registerSubscriptionScreens();

} // namespace velmora::subscriptions
