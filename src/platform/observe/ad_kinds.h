#pragma once
// The ads SDK's formats and notifications, below the SDK so that a record of an ad can name them.
namespace sk {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat f);

enum class AdNotice { Loaded, FailedToLoad, Opening, Closed, FailedToShow, Impression, EarnedReward, Paid };
const char* AdNoticeName(AdNotice n);

}  // namespace sk
