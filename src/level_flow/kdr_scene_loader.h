#pragma once
// The plain scene loader a UI binding calls with a scene index.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

// A plain loader a UI binding calls with a scene index; no fake form, no ads.
class KDR_SceneLoader : public Behaviour {
public:
    Ref<Text> LoadingScenePersentageText;
    Ref<Image> LoadingImage;

    void LoadScene(int i);

    static void Describe(TypeBuilder<KDR_SceneLoader>& t);

private:
    Sequence Loading(int i);
};

}  // namespace sk
