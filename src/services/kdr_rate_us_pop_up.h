#pragma once
// The rate-us popup on the screen "RateUs": a line of encouragement, then the stars, then the
// submit. Four stars or more open the game's store page; fewer thank the player with a toast.
// Either way, and when the rating is put off, it raises "RateUsDone" for the level outcome.
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/kdr_text_collection_scriptable.h"

namespace sk {

class KDR_RateUsPopUp : public Behaviour {
public:
    Ref<GameObject> SubmitReviewButton;
    Ref<GameObject> AskForReview;
    Ref<GameObject> StarsSecuredPannel;
    Ref<Text> AskForReviewText;
    std::vector<Ref<GameObject>> Stars;
    std::shared_ptr<KDR_TextCollectionScriptable> kDR_TextCollectionScriptable;

    // Seconds between two stars lighting up, and the length of each star's tween.
    static constexpr float kStarStep = 0.05f;

    void OnEnable() override;
    void Start() override;

    void SureRateButtonPressed();
    void StarClicked(int StartIndex);
    void SubmitReviewButtonPressed();
    void RateLaterIsClicked();

    int stars() const { return OptainedStared; }

    static void Describe(TypeBuilder<KDR_RateUsPopUp>& t);

private:
    Sequence StarAnimation();
    int OptainedStared = 0;
};

// A single rate button: opens the game's store page and remembers that the player rated.
class KDR_Rate_Us_PopUp : public Behaviour {
public:
    static Ref<KDR_Rate_Us_PopUp>& instance();  // the current world's (ServicesRunState)

    void Start() override { instance() = this; }
    void RateUs();

    static void Describe(TypeBuilder<KDR_Rate_Us_PopUp>& t);
};

}  // namespace sk
