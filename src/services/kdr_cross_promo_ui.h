#pragma once
// One promotion view: shows one of the studio's other games at a time. Every view of every
// scene shares one rotation index (the global CrossPromoIndex), so each newly shown promotion is
// the next game of the list; games already installed on the phone are skipped.
#include <memory>
#include <string>

#include "core/cross_promotion_data.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/kdr_cross_promotion_type.h"

namespace sk {

class KDR_CrossPromoUI : public Behaviour {
public:
    using CrossPromotionType = sk::CrossPromotionType;

    CrossPromotionType _CrossPromotionType = CrossPromotionType::CrossPromotionInOthers;
    Ref<Image> CrossPromoImageLandScape;
    Ref<Image> SquairIcon;
    std::shared_ptr<KDR_CrossPromotionData> _Data;
    Ref<Text> GameName;

    void OnEnable() override { SetAdData(); }
    void OnDestroy() override;

    void ChangePromotion() { SetAdData(); }
    void OpenGameLink();
    void FreezTimeScale();
    void NormaliseTimeScale();

    int currentIndex() const { return CurrentIndex; }
    const std::string& link() const { return url; }

    static void Describe(TypeBuilder<KDR_CrossPromoUI>& t);

private:
    void SetAdData();

    int Index = 0;
    int CurrentIndex = -1;  // none shown yet
    std::string url;
    bool froze_ = false;  // this view stopped time and has not started it again
};

// Fills an object's picture, icon and name from a promoted game, skipping the missing ones.
void ShowPromotedGame(const GamesData& game, const Ref<Image>& landscape, const Ref<Image>& icon,
                      const Ref<Text>& name);

}  // namespace sk
