#pragma once
// Plays, or stops and rewinds, every tween that carries one identifier.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_PlayAndStopAllTweens : public Behaviour {
public:
    std::string TweenID;

    void PlayAllTweensInChilds();
    // Each tween goes back to its start value and will wait its delay again when played.
    void StopAndRewindAllTweensInChilds();

    static void Describe(TypeBuilder<KDR_PlayAndStopAllTweens>& t);
};

}  // namespace sk
