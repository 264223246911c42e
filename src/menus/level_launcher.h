#pragma once
// The first scene's behaviour while the game has no main menu: picks the next level of a mode
// and goes there the way every scene change goes, through ModeSceneIndex and "Loading".
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class LevelLauncher : public Behaviour {
public:
    int Mode = 0;
    int GameplaySceneIndex = 1;
    // 0: the last unlocked level of the mode (the next one to play).
    int Level = 0;
    bool AutoStart = true;

    void Start() override;
    void StartNextLevel();
    void StartLevel(int level);

    static void Describe(TypeBuilder<LevelLauncher>& t);
};

}  // namespace sk
