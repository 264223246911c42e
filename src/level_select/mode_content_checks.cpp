#include "level_select/mode_content_checks.h"

#include <filesystem>
#include <set>
#include <string>

#include "core/kdr_data_container_from_menu.h"
#include "core/level_info.h"
#include "level_select/mode_selection.h"
#include "platform/content/content_check.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {

// A level is played only as an entry of a mode's list: an asset no list names is one no player
// can reach (most likely a list that was not extended with it).
void CheckEveryLevelIsListed(ContentChecker& c) {
    std::set<const KDR_LevelInfo*> listed;
    for (auto [container, at] : c.Components<KDR_DataContainerFromMenu>())
        for (const auto& mode : container->modeBaseLevelInfos)
            for (const auto& level : mode.LevelInfo) listed.insert(level.get());
    for (auto [level, at] : c.Assets<KDR_LevelInfo>()) {
        if (listed.count(level)) continue;
        const std::filesystem::path file(at->file);
        const std::string name =
            (file.parent_path().filename() / file.stem()).generic_string();  // "mode1/level6" of levels/mode1/level6
        c.Error(*at, "",
                "level asset \"" + name +
                    "\" is in no mode's list (modeBaseLevelInfos[M].LevelInfo of the data container): no "
                    "player can reach it");
    }
}

}  // namespace

void AddModeContentChecks(TypeRegistry& r) {
    r.AddContentCheck("every level asset is in a mode's list", CheckEveryLevelIsListed);
}

}  // namespace sk
