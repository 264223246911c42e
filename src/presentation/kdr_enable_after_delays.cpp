/*
 * Hides the listed objects in Start and later switches them on in list order from a coroutine. The
 * reveal waits for a call to StartShowingTheElement.
 */
#include "presentation/kdr_enable_after_delays.h"

namespace sk {

void KDR_EnableAfterDelays::Describe(TypeBuilder<KDR_EnableAfterDelays>& t) {
    t.About("Reveals a list of objects one after another.");
    t.Field("ElelmenttoShowAfterSomeDelay", &KDR_EnableAfterDelays::ElelmenttoShowAfterSomeDelay)
        .Doc("The objects, hidden on the first frame and shown in order.")
        .Field("DelayTimeBetweenObjects", &KDR_EnableAfterDelays::DelayTimeBetweenObjects)
        .Doc("Wait between two objects.", Unit::Seconds)
        .Field("DelayInStart", &KDR_EnableAfterDelays::DelayInStart)
        .Doc("Wait before the first object.", Unit::Seconds)
        .Op("StartShowingTheElement", &KDR_EnableAfterDelays::StartShowingTheElement);
}

void KDR_EnableAfterDelays::Start() {
    for (const Ref<GameObject>& e : ElelmenttoShowAfterSomeDelay)
        if (e) e->SetActive(false);
}

void KDR_EnableAfterDelays::StartShowingTheElement() { StartSequence(ShowOneByOne()); }

Sequence KDR_EnableAfterDelays::ShowOneByOne() {
    co_await WaitSeconds(DelayInStart);
    // The size and entry are read again after each wait, so no iterator is held across a
    // suspension. With DelayInStart 1 and a gap of 0.5, three objects appear after about 1, 1.5
    // and 2 seconds.
    for (size_t i = 0; i < ElelmenttoShowAfterSomeDelay.size(); ++i) {
        if (GameObject* e = ElelmenttoShowAfterSomeDelay[i].get()) e->SetActive(true);
        co_await WaitSeconds(DelayTimeBetweenObjects);
    }
}

}  // namespace sk
