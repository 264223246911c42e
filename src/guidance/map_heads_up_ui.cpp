#include "guidance/map_heads_up_ui.h"

#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"

namespace sk {

void MapHeadsUpUI::Describe(TypeBuilder<MapHeadsUpUI>& t) {
    t.About("The progress map bar: icons of the start, the end and the player along a bar.");
    t.Field("BarFillAmmountImage", &MapHeadsUpUI::BarFillAmmountImage)
        .Doc("The bar; icons are placed as its children.")
        .Field("LargeIcon", &MapHeadsUpUI::LargeIcon)
        .Doc("Icon template of the large size.")
        .Field("MediumIcon", &MapHeadsUpUI::MediumIcon)
        .Doc("Icon template of the medium size.")
        .Field("SmallIcon", &MapHeadsUpUI::SmallIcon)
        .Doc("Icon template of the small size.")
        .Field("XWidthOfBar", &MapHeadsUpUI::XWidthOfBar)
        .Doc("Width of the bar, read from its rectangle at the start.", Unit::Pixels)
        .Field("startPoint", &MapHeadsUpUI::startPoint)
        .Doc("The start element; found at run time.")
        .Field("Endpoint", &MapHeadsUpUI::Endpoint)
        .Doc("The end element; found at run time.")
        .Field("PlayerPosition", &MapHeadsUpUI::PlayerPosition)
        .Doc("The player element; found at run time.")
        .Field("PlayerHudElement", &MapHeadsUpUI::PlayerHudElement)
        .Doc("The player's icon on the bar.")
        .Field("StartFollowingPlayer", &MapHeadsUpUI::StartFollowingPlayer)
        .Doc("Set once the icons are placed; from then on the player's icon moves.");
}

void MapHeadsUpUI::Awake() {
    instance() = this;
    if (Image* bar = BarFillAmmountImage.get())
        if (RectTransform* rt = bar->rectTransform()) XWidthOfBar = rt->rect().width;
    mapEnelments.clear();
}

void MapHeadsUpUI::Start() { StartSequence(PlaceIcons()); }

void MapHeadsUpUI::AddMapElementToTheList(MapEnelment* mapEnelment) { mapEnelments.emplace_back(mapEnelment); }

float MapHeadsUpUI::BarPosition(float worldX) const {
    if (!startPoint || !Endpoint) return 0;
    const float startX = startPoint->transform().position().x;
    const float span = Endpoint->transform().position().x - startX;
    // A start and end at the same x would divide by zero; everything then sits at the start.
    if (span == 0) return 0;
    // With ends at 10 and 110 and a width of 200, x 60 gives 0.5 * 200 = 100. A level running
    // towards lower x works too, as both differences turn negative.
    return (worldX - startX) / span * XWidthOfBar;
}

void MapHeadsUpUI::FindEnds() {
    // Objects already assigned are kept, and among several marks of one type the first registered
    // wins.
    for (const Ref<MapEnelment>& e : mapEnelments) {
        if (!e) continue;
        GameObject* go = &e->gameObject();
        if (e->profileType == ProfileType::isStartPosition && !startPoint) startPoint = go;
        else if (e->profileType == ProfileType::isEndPoint && !Endpoint) Endpoint = go;
        else if (e->profileType == ProfileType::isPlayer && !PlayerPosition) PlayerPosition = go;
    }
}

GameObject* MapHeadsUpUI::IconTemplate(IconSize size) const {
    switch (size) {
        case IconSize::medeum: return MediumIcon.get();
        case IconSize::small: return SmallIcon.get();
        case IconSize::large:
        default: return LargeIcon.get();
    }
}

Sequence MapHeadsUpUI::PlaceIcons() {
    // The marks register on their own first frame; a second is ample for all of them.
    co_await WaitSeconds(1);
    FindEnds();
    Image* bar = BarFillAmmountImage.get();
    for (const Ref<MapEnelment>& e : mapEnelments) {
        if (!e || !bar) continue;
        const ElementProfile* profile = e->Profile.get();
        GameObject* iconTemplate = profile ? IconTemplate(profile->iconSize) : nullptr;
        if (!iconTemplate) continue;
        GameObject* icon = world().Instantiate(*iconTemplate, {}, {}, &bar->transform());
        if (e->profileType == ProfileType::isPlayer) PlayerHudElement = icon;
        const Vector2 at{BarPosition(e->transform().position().x), profile->VerticalOffset()};
        if (auto* rt = icon->GetComponent<RectTransform>()) rt->set_anchoredPosition(at);
        if (auto* picture = icon->GetComponentInChildren<Image>(true))
            picture->set_sprite(profile->nonCollectedProfile);
    }
    StartFollowingPlayer = true;
}

void MapHeadsUpUI::FixedUpdate() {
    if (!StartFollowingPlayer || !PlayerPosition || !PlayerHudElement) return;
    auto* rt = PlayerHudElement->GetComponent<RectTransform>();
    if (!rt) return;
    const float x = BarPosition(PlayerPosition->transform().position().x);
    rt->set_anchoredPosition({x, 0});
    // Icon and fill agree: x 100 on a width of 200 fills half, and a width of 0 gives an empty
    // bar.
    if (Image* bar = BarFillAmmountImage.get()) bar->set_fillAmount(XWidthOfBar > 0 ? x / XWidthOfBar : 0);
}

}  // namespace sk
