#pragma once
// The environment level menu: the chosen mode's levels grouped into environment panels of the
// same size, one shown at a time; arrows step through them with wrap-around, and the menu opens
// on the environment of the current level.
#include <vector>

#include "level_select/kdr_level_menu_two_button.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_LevelMenuTwo : public Behaviour {
public:
    std::vector<Ref<KDR_LevelMenuTwoEnvieroment>> kDR_LevelMenuTwoEnvieroments;
    Ref<Text> EnvieromentName;

    void Start() override;
    void SelectNext(int i);

    int activeEnveroment() const { return ActiveEnveroment; }

    static void Describe(TypeBuilder<KDR_LevelMenuTwo>& t);

private:
    void SetUpActiveEnvironment();

    int ActiveEnveroment = 0;
    int lastUnlockLevel = 0;
    int NumberOfLevelsperEnvieroment = 0;
};

}  // namespace sk
