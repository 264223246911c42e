#pragma once
// A button of the fixed level grid (layout D): numbered by its place among its siblings, dressed
// once on its first frame; choosing an unlocked level opens the final play menu.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_Level_UI : public Behaviour {
public:
    int LevelNumber = 0;  // the level's index, from 0
    Ref<Text> levelNumnerUIText;
    Ref<GameObject> LockImage;

    void Start() override;
    void SelectLevel();

    bool locked() const { return isLocked; }

    static void Describe(TypeBuilder<KDR_Level_UI>& t);

private:
    int lastUnlockLevel = 0;
    bool isLocked = true;
};

// The holder of a layout D grid: numbers its children in order when created.
class GiveNumberingToLevels : public Behaviour {
public:
    void Awake() override;

    static void Describe(TypeBuilder<GiveNumberingToLevels>& t);
};

}  // namespace sk
