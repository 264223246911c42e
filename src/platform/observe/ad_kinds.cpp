/*
 * Turns ad formats and ad notices into fixed lower-case words, with a question mark for a value
 * outside the enum.
 */
#include "platform/observe/ad_kinds.h"

namespace sk {

const char* AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    // With no default case above, a compiler can warn when a new format has no name here.
    return "?";
}

const char* AdNoticeName(AdNotice n) {
    switch (n) {
        case AdNotice::Loaded: return "loaded";
        case AdNotice::FailedToLoad: return "failed_to_load";
        case AdNotice::Opening: return "opening";
        case AdNotice::Closed: return "closed";
        case AdNotice::FailedToShow: return "failed_to_show";
        case AdNotice::Impression: return "impression";
        case AdNotice::EarnedReward: return "earned_reward";
        case AdNotice::Paid: return "paid";
    }
    return "?";
}

}  // namespace sk
