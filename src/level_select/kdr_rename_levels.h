#pragma once
// An authoring aid of the level grids: names the level objects "Level (1)", "Level (2)", ...
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_RenameLevels : public Behaviour {
public:
    std::vector<Ref<GameObject>> LevelToRename;

    void Renamelevels();

    static void Describe(TypeBuilder<KDR_RenameLevels>& t);
};

}  // namespace sk
