#pragma once

// How the launched-ads card groups an ad by its own status, Meta's delivery state and whether the ad's
// account can pay.

#include "models/messaging/ad_creator_records.h"
#include "models/messaging/launched_ad_records.h"

namespace velmora {

enum class LaunchedAdGroup { Draft, Issues, Paused, InReview, Running };

// `accountCheck` is the check of the ad's `adAccountId`, or null when none is known. The first rule
// that applies wins: a draft; Meta reports a problem; an ad meant to run whose account cannot pay; an
// ad not meant to run or paused on Meta; in Meta's review; otherwise running.
[[nodiscard]] LaunchedAdGroup launchedAdGroup(const LaunchedAdEntity& ad,
                                              const AdAccountCheckEntity* accountCheck);

} // namespace velmora
