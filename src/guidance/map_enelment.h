#pragma once
// Marks a scene object for the progress map bar; it registers itself with the bar on its
// first frame.
#include <memory>
#include <string>
#include <vector>

#include "guidance/element_profile.h"
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

enum class ProfileType { isStartPosition, isEndPoint, isPlayer, Other };
inline std::vector<std::string> EnumNames(ProfileType) {
    return {"isStartPosition", "isEndPoint", "isPlayer", "Other"};
}

class MapEnelment : public Behaviour {
public:
    std::shared_ptr<ElementProfile> Profile;
    ProfileType profileType = ProfileType::isPlayer;

    void Start() override;

    static void Describe(TypeBuilder<MapEnelment>& t);
};

}  // namespace sk
