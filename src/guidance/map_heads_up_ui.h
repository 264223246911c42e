#pragma once
// The progress map bar of the HUD: an icon per marked object, placed by its world x between
// the level's start and end, and a fill that follows the player's icon.
#include <vector>

#include "guidance/map_enelment.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"

namespace sk {

class MapHeadsUpUI : public Behaviour {
public:
    static Ref<MapHeadsUpUI>& instance();  // the current world's (GuidanceRunState)

    Ref<Image> BarFillAmmountImage;
    Ref<GameObject> LargeIcon, MediumIcon, SmallIcon;
    float XWidthOfBar = 0;
    std::vector<Ref<MapEnelment>> mapEnelments;
    Ref<GameObject> startPoint, Endpoint, PlayerPosition;
    Ref<GameObject> PlayerHudElement;
    bool StartFollowingPlayer = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void AddMapElementToTheList(MapEnelment* mapEnelment);

    // Position along the bar of a world x; not clamped, so points outside the level's span
    // land outside the bar.
    float BarPosition(float worldX) const;

    static void Describe(TypeBuilder<MapHeadsUpUI>& t);

private:
    Sequence PlaceIcons();
    void FindEnds();
    GameObject* IconTemplate(IconSize size) const;
};

}  // namespace sk
