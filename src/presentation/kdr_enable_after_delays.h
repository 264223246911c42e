#pragma once
// Reveals a list of objects one after another: hidden on the first frame, then shown in order
// with a delay before the first and between each.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_EnableAfterDelays : public Behaviour {
public:
    std::vector<Ref<GameObject>> ElelmenttoShowAfterSomeDelay;
    float DelayTimeBetweenObjects = 0;
    float DelayInStart = 0;

    void Start() override;
    void StartShowingTheElement();

    static void Describe(TypeBuilder<KDR_EnableAfterDelays>& t);

private:
    Sequence ShowOneByOne();
};

}  // namespace sk
