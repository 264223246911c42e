#pragma once
// The catalogue of selectable objects, indexed by object number.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

struct Property {
    float HavingValue = 0;

    static void Describe(TypeBuilder<Property>& t);
};

struct PlayerSelectable {
    std::string SelectableName;
    int SelectablePrice = 0;  // coins
    bool AvailableForAppInstallOffer = true;
    bool OnlyAvailableForAppInstallOffer = false;
    std::string SelectableSpriteToShowInLevelSelection;  // sprite name
    std::vector<Ref<GameObject>> SlectableTemplate;      // the first is the menu's showcase model
    std::vector<Property> SelectableProperty;

    static void Describe(TypeBuilder<PlayerSelectable>& t);
};

}  // namespace sk
