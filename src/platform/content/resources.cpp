/*
 * Looks templates up through the current world's Content and logs a warning on a miss.
 */
#include "platform/content/resources.h"

#include "platform/content/content.h"
#include "platform/engine/world.h"

namespace sk {

GameObject* Resources::Load(const std::string& path) {
    Content& content = World::Current().Get<Content>();
    // Issues added by this lookup start at this index, so the warning does not quote an older one.
    size_t before = content.lateIssues().size();
    GameObject* t = content.Template(path);
    if (!t) {
        const auto& issues = content.lateIssues();
        std::string why = issues.size() > before ? issues[before].Format() : "no such template";
        Log::Warning("Resources.Load(\"" + path + "\") found nothing: " + why);
    }
    return t;
}

}  // namespace sk
