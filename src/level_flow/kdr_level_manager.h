#pragma once
// Places the current level's scenery from the built-in resources when the gameplay scene starts;
// a level without scenery sends the player home.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

class KDR_Level_Manager : public Behaviour {
public:
    std::string ResourceFolderName;
    bool LoadFromResources = false;

    // The levels of this run that could not start, each reported once when it first failed:
    // "level 3 of mode 0 cannot start: no scenery template "Levels/Level (3)"".
    static std::vector<std::string>& LevelsThatCannotStart();  // the current world's (LevelFlowRunState)

    void Start() override;

    // "Levels/Level (3)" for level 3 of the folder Levels.
    static std::string SceneryPath(const std::string& folder, int level);

    static void Describe(TypeBuilder<KDR_Level_Manager>& t);

private:
    void ReportCannotStart(const std::string& why);
};

}  // namespace sk
