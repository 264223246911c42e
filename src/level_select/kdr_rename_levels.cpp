/*
 * Names level objects by their place in a list, counting from 1; an unset entry is skipped but
 * keeps its number, so a gap at place 2 leaves "Level (1)" and "Level (3)".
 */
#include "level_select/kdr_rename_levels.h"

namespace sk {

void KDR_RenameLevels::Describe(TypeBuilder<KDR_RenameLevels>& t) {
    t.About("An authoring aid: names the level objects \"Level (1)\", \"Level (2)\", ...");
    t.Field("LevelToRename", &KDR_RenameLevels::LevelToRename)
        .Doc("The level objects, in order.")
        .Op("Renamelevels", &KDR_RenameLevels::Renamelevels);
}

void KDR_RenameLevels::Renamelevels() {
    for (size_t i = 0; i < LevelToRename.size(); ++i)
        if (GameObject* go = LevelToRename[i].get()) go->name = "Level (" + std::to_string(i + 1) + ")";
}

}  // namespace sk
