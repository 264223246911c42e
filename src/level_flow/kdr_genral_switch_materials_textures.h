#pragma once
// Dresses the environment by mode: every listed material shows texture number EnvIndex of its
// list, EnvIndex being the mode (the first texture when the mode is beyond the lists); the key N
// shows the next set.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/render/material.h"

namespace sk {

template <class T>
class TypeBuilder;

struct MaterialsToChange {
    std::shared_ptr<Material> material;
    std::vector<std::string> materialTextures;

    static void Describe(TypeBuilder<MaterialsToChange>& t);
};

class KDR_Genral_Switch_Materials_Textures : public Behaviour {
public:
    std::vector<MaterialsToChange> materialsToChanges;

    void Start() override;
    void FixedUpdate() override;

    int environmentIndex() const { return EnvIndex; }

    static void Describe(TypeBuilder<KDR_Genral_Switch_Materials_Textures>& t);

private:
    void Apply();
    int TextureCount() const;
    int EnvIndex = 0;
};

}  // namespace sk
