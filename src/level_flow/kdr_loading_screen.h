#pragma once
// The "Loading" screen's behaviour: loads the scene ModeSceneIndex in the background behind a
// progress bar, in the fake form (six seconds of bar first) or the real one.
#include <string>
#include <vector>

#include "core/loading_progress.h"
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_LoadingScreen : public Behaviour {
public:
    Ref<Text> LoadingScenePersentageText;
    Ref<Image> LoadingImage;
    std::vector<std::string> HideAllOtherScreensWhenLoading;

    void Start() override;
    void Update() override;
    void LoadGamePlay();
    void HideAllOtherScreens();

    static void Describe(TypeBuilder<KDR_LoadingScreen>& t);

private:
    Sequence FakeLoading(int sceneIndex);
    Sequence RealLoading(int sceneIndex);
    // Runs a started background load to its activation, showing 100% once it is ready.
    Sequence FollowLoad(int sceneIndex, bool showProgress);
    void SetText(const std::string& s);
};

}  // namespace sk
