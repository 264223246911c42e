#pragma once
// What validation gathers while it reads every scene, template and data asset, for the checks
// that need the whole content: where each component and asset was written, the files' texts for
// line numbers, each scene's top objects, and the event and screen names content gives.
#include <map>
#include <string>
#include <vector>

#include "platform/content/content.h"

namespace sk {

class GameObject;
struct TypeInfo;

struct ContentValidation {
    struct Site {
        const void* object;  // the component, or the asset's record
        const TypeInfo* type;
        ContentIssue at;  // file, JSON path, object and component
    };

    // Names are taken until the name checks have run.
    bool collectNames = true;
    std::vector<Content::NameUse> nameUses;
    std::vector<Site> componentSites;
    std::vector<Site> assetSites;
    std::map<std::string, std::string> texts;            // by file
    std::map<int, std::vector<GameObject*>> sceneRoots;  // by build index
};

}  // namespace sk
