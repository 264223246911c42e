#pragma once
// The shop's install offer: shows the game the player installs to unlock a locked object
// (the object is the global SupperOfferIndex; its offered game is stored per object).
#include <memory>
#include <string>

#include "core/cross_promotion_data.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sk {

class KDR_SupperOfferForVehical : public Behaviour {
public:
    std::shared_ptr<KDR_CrossPromotionData> _Data;
    Ref<Image> CrossPromoImageLandScape;
    Ref<Image> SquairIcon;
    Ref<Text> GameName;

    void SetOfferData();
    void OpenGameLink();
    const std::string& link() const { return url; }

    static void Describe(TypeBuilder<KDR_SupperOfferForVehical>& t);

private:
    std::string url;
};

}  // namespace sk
