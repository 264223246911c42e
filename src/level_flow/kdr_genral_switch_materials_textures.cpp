/*
 * Keeps one index and writes the texture at that position into the listed materials. Start takes
 * the index from the chosen mode, FixedUpdate moves it on at a key press, and both bring it into
 * range before calling Apply. The range comes from the first entry's list alone, which is why the
 * content check in Describe compares the other lists with that one.
 */
#include "level_flow/kdr_genral_switch_materials_textures.h"

#include "core/kdr_constants.h"
#include "platform/engine/input.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void MaterialsToChange::Describe(TypeBuilder<MaterialsToChange>& t) {
    t.About("A material and the textures it takes in each environment.");
    t.Field("material", &MaterialsToChange::material)
        .Doc("The material whose texture is switched.")
        .Field("materialTextures", &MaterialsToChange::materialTextures)
        .Doc("Texture for each environment, by environment index.");
}

// An empty list gives 0, and both callers then fall back to index 0.
int KDR_Genral_Switch_Materials_Textures::TextureCount() const {
    return materialsToChanges.empty() ? 0 : static_cast<int>(materialsToChanges.front().materialTextures.size());
}

void KDR_Genral_Switch_Materials_Textures::Start() {
    EnvIndex = KDR_Constants::ModesNumber();
    // With three textures, mode 2 keeps index 2, while mode 3 or -1 falls back to 0.
    if (EnvIndex >= TextureCount() || EnvIndex < 0) EnvIndex = 0;
    Apply();
}

void KDR_Genral_Switch_Materials_Textures::FixedUpdate() {
    if (!Input::GetKeyDown("N")) return;
    ++EnvIndex;
    if (EnvIndex >= TextureCount()) EnvIndex = 0;
    Apply();
}

void KDR_Genral_Switch_Materials_Textures::Apply() {
    for (const MaterialsToChange& entry : materialsToChanges) {
        // Content checks guarantee the lengths; a list made at run time that is too short is skipped.
        if (!entry.material || EnvIndex >= static_cast<int>(entry.materialTextures.size())) continue;
        // The material is shared, so whatever else uses it shows the new texture too.
        entry.material->mainTexture = entry.materialTextures[static_cast<size_t>(EnvIndex)];
    }
}

void KDR_Genral_Switch_Materials_Textures::Describe(TypeBuilder<KDR_Genral_Switch_Materials_Textures>& t) {
    t.About("Gives shared materials the textures of the chosen environment.");
    using S = KDR_Genral_Switch_Materials_Textures;
    t.Field("materialsToChanges", &S::materialsToChanges)
        .Doc("The materials and their textures by environment.")
        .Check([](const S& s, const ContentProblem& problem) {
            const auto& list = s.materialsToChanges;
            if (list.empty()) return;
            const size_t first = list.front().materialTextures.size();
            if (first == 0) problem("materialsToChanges", "entry 0 lists no texture");
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].material) problem("materialsToChanges", "entry " + std::to_string(i) + " has no material");
                // A longer list passes because its extra textures are never reached. A shorter one
                // would leave its material on the previous texture: two textures against a first
                // entry of three have nothing for index 2.
                if (list[i].materialTextures.size() < first)
                    problem("materialsToChanges",
                            "entry " + std::to_string(i) + " lists " + std::to_string(list[i].materialTextures.size()) +
                                " textures, fewer than the first entry's " + std::to_string(first));
            }
        });
}

}  // namespace sk
