#pragma once
// A holder of level assets; kept for the scenes that carry one, read by no operation.
#include <memory>
#include <vector>

#include "core/level_info.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_ScriptableLevelHolder : public Behaviour {
public:
    // The current world's (core's run state).
    static Ref<KDR_ScriptableLevelHolder>& instance();

    std::vector<std::shared_ptr<KDR_LevelInfo>> kDR_LevelInfos;

    void Start() override { instance() = this; }

    static void Describe(TypeBuilder<KDR_ScriptableLevelHolder>& t) {
        t.About("Holds a list of levels; the game does not read it.");
        t.Field("kDR_LevelInfos", &KDR_ScriptableLevelHolder::kDR_LevelInfos)
            .Doc("Kept for content; the game does not read it.");
    }
};

}  // namespace sk
