/*
 * Hides the listed objects in Start and reveals them from a timed sequence that begins only when
 * StartShowingTheElement is called.
 */
#include "presentation/kdr_enable_after_delays.h"

namespace sk {

void KDR_EnableAfterDelays::Describe(TypeBuilder<KDR_EnableAfterDelays>& t) {
    t.Field("ElelmenttoShowAfterSomeDelay", &KDR_EnableAfterDelays::ElelmenttoShowAfterSomeDelay)
        .Field("DelayTimeBetweenObjects", &KDR_EnableAfterDelays::DelayTimeBetweenObjects)
        .Field("DelayInStart", &KDR_EnableAfterDelays::DelayInStart)
        .Op("StartShowingTheElement", &KDR_EnableAfterDelays::StartShowingTheElement);
}

void KDR_EnableAfterDelays::Start() {
    for (const Ref<GameObject>& e : ElelmenttoShowAfterSomeDelay)
        if (e) e->SetActive(false);
}

void KDR_EnableAfterDelays::StartShowingTheElement() { StartSequence(ShowOneByOne()); }

Sequence KDR_EnableAfterDelays::ShowOneByOne() {
    co_await WaitSeconds(DelayInStart);
    for (size_t i = 0; i < ElelmenttoShowAfterSomeDelay.size(); ++i) {
        // Resolved after each wait, because an object may be destroyed while the sequence is
        // paused.
        if (GameObject* e = ElelmenttoShowAfterSomeDelay[i].get()) e->SetActive(true);
        // An empty entry still uses up its delay. With DelayInStart 1 and DelayTimeBetweenObjects
        // 0.5, entries appear about 1, 1.5 and 2 seconds in.
        co_await WaitSeconds(DelayTimeBetweenObjects);
    }
}

}  // namespace sk
