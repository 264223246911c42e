/*
 * Keeps the ordered path of way points and decides which renderer draws which arc. Awake publishes
 * the manager in the world's slot and Start hands its settings to the renderers. The player's
 * component then finds it through that slot and calls StartRenderingArrows, which gives each
 * renderer its ends and its index. A way point's trigger later passes that index back to
 * SetMeAsTargetArrowRendered, which hides what lies behind and draws the next arc from the player.
 */
#include "guidance/kdr_arrow_manager.h"

#include <string>

#include "guidance/kdr_arrow_renderer.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void KDR_ArrowManager::Awake() { insance() = this; }

void KDR_ArrowManager::OnDestroy() {
    // The slot is cleared only while it still holds this manager; otherwise destroying an old one
    // would drop a newer one whose Awake has already taken the slot.
    if (insance() == this) insance().reset();
}

// Null covers an index outside the path, an empty entry and an object without a renderer, so
// callers need a single test.
KDR_ArrowRenderer* KDR_ArrowManager::RendererAt(int i) const {
    if (i < 0 || i >= static_cast<int>(AllRenderesOnGround.size())) return nullptr;
    GameObject* go = AllRenderesOnGround[static_cast<size_t>(i)].get();
    return go ? go->GetComponent<KDR_ArrowRenderer>() : nullptr;
}

void KDR_ArrowManager::Start() {
    if (AllRenderesOnGround.size() < 2) return;
    // The values are copied, so changing speed or segmentLength here afterwards does not reach the
    // renderers until they are copied again.
    for (size_t i = 0; i < AllRenderesOnGround.size(); ++i)
        if (KDR_ArrowRenderer* r = RendererAt(static_cast<int>(i))) r->SetRendereProperties(*this);
}

// With four way points, renderer 0 draws from the player to point 1, renderer 1 from 1 to 2,
// renderer 2 from 2 to 3, and renderer 3 draws nothing.
void KDR_ArrowManager::StartRenderingArrows(GameObject* _playerTransformPoint) {
    const int n = static_cast<int>(AllRenderesOnGround.size());
    if (n < 2) return;
    playerTransformPoint = _playerTransformPoint;
    auto wayPoint = [this](int i) { return AllRenderesOnGround[static_cast<size_t>(i)].get(); };
    // An active renderer that is already set, by content or by an earlier call, keeps its role,
    // and renderer 0 is not linked again.
    if (!ActiveArrowRendere) {
        ActiveArrowRendere = RendererAt(0);
        if (KDR_ArrowRenderer* r = ActiveArrowRendere.get())
            r->SetPostionsObject(_playerTransformPoint, wayPoint(1), 0);
    }
    // With just two way points this loop is empty: the arc from the player is the whole path.
    for (int k = 1; k <= n - 2; ++k)
        if (KDR_ArrowRenderer* r = RendererAt(k)) r->SetPostionsObject(wayPoint(k), wayPoint(k + 1), k);
    // The last point has no next one, but it still needs its index: its trigger reports n - 1,
    // which is what ends the path.
    if (KDR_ArrowRenderer* last = RendererAt(n - 1)) last->SetPostionsObject(nullptr, nullptr, n - 1);
}

// On a path of four, reaching point 2 hides points 0 and 1 and draws from the player to point 3;
// reaching point 3 hides all four.
void KDR_ArrowManager::SetMeAsTargetArrowRendered(int CurrentIndex) {
    const int n = static_cast<int>(AllRenderesOnGround.size());
    // After ResetAllDataOfPath the list is empty, so a late trigger's index is rejected here.
    if (CurrentIndex < 0 || CurrentIndex >= n) return;
    if (CurrentIndex + 1 == n) {
        for (const Ref<GameObject>& wp : AllRenderesOnGround)
            if (GameObject* go = wp.get()) go->SetActive(false);
        // Leaving here also keeps the CurrentIndex + 1 lookup below inside the list.
        return;
    }
    // Hides every earlier point, not just the previous one, so a player who skips way points
    // leaves no arcs behind.
    for (int i = 0; i < CurrentIndex; ++i)
        if (GameObject* go = AllRenderesOnGround[static_cast<size_t>(i)].get()) go->SetActive(false);
    ActiveArrowRendere = RendererAt(CurrentIndex);
    // Replaces this renderer's arc from its own way point with one from the player, keeping the
    // same end and index.
    if (KDR_ArrowRenderer* r = ActiveArrowRendere.get())
        r->SetPostionsObject(playerTransformPoint.get(),
                             AllRenderesOnGround[static_cast<size_t>(CurrentIndex + 1)].get(), CurrentIndex);
}

// The new point joins the end of the list but gets no arc here; ends and indices are handed out by
// StartRenderingArrows.
void KDR_ArrowManager::AddWayPoint() {
    KDR_ArrowRenderer* tmpl = arrowRenderer.get();
    if (!tmpl) return;
    const size_t before = AllRenderesOnGround.size();
    GameObject* copy = world().Instantiate(tmpl->gameObject(), {}, {}, &transform());
    // Numbered by the count before adding, so the name matches the list index: the third point is
    // "Path Point 2".
    copy->name = "Path Point " + std::to_string(before);
    Vector3 local{};
    // The first point, or one following an empty entry, stays at the manager's origin.
    if (before > 0)
        if (GameObject* last = AllRenderesOnGround.back().get())
            local = last->transform().localPosition() + Vector3{2, 0, 2};
    copy->transform().set_localPosition(local);
    AllRenderesOnGround.emplace_back(copy);
}

void KDR_ArrowManager::ResetAllDataOfPath() {
    // Objects are destroyed before the list is cleared, since its references are the way to reach
    // them.
    for (const Ref<GameObject>& wp : AllRenderesOnGround)
        if (GameObject* go = wp.get()) world().Destroy(go);
    AllRenderesOnGround.clear();
}

void KDR_ArrowManager::Describe(TypeBuilder<KDR_ArrowManager>& t) {
    t.About("The arrow path on the ground that leads the player from way point to way point.");
    using M = KDR_ArrowManager;
    t.Field("AllRenderesOnGround", &M::AllRenderesOnGround)
        .Doc("The way points in path order, each with an arrow renderer and a trigger.")
        .Field("segmentLength", &M::segmentLength)
        .Doc("Length of one arrow segment along the arc.", Unit::Metres)
        .Range(KDR_ArrowRenderer::kMinSegmentLength, 100, "each path point's arc is built of its length over this")
        .Field("fadeDistance", &M::fadeDistance)
        .Doc("How far before the arc's end the segments have faded out; 0 switches fading off.", Unit::Metres)
        .Field("speed", &M::speed)
        .Doc("Scrolling speed, in segments per second.")
        .Field("arrowTemplate", &M::arrowTemplate)
        .Doc("The arrow head.")
        .Templates()
        .Field("segmentTemplate", &M::segmentTemplate)
        .Doc("One arrow segment.")
        .Templates()
        .Field("TargetLayer", &M::TargetLayer)
        .Doc("Layer of the player's collider that marks a way point as reached.")
        .Field("arrowRenderer", &M::arrowRenderer)
        .Doc("Template copied to make a new way point.")
        .Field("ActiveArrowRendere", &M::ActiveArrowRendere)
        .Doc("The renderer that draws the arc from the player.")
        .Field("playerTransformPoint", &M::playerTransformPoint)
        .Doc("Point on the player where the first arc starts.")
        .Op("StartRenderingArrows", &M::StartRenderingArrows)
        .Op("SetMeAsTargetArrowRendered", &M::SetMeAsTargetArrowRendered)
        .Op("AddWayPoint", &M::AddWayPoint)
        .Op("ResetAllDataOfPath", &M::ResetAllDataOfPath)
        .Check([](const M& m, const ContentProblem& problem) {
            const auto& path = m.AllRenderesOnGround;
            if (path.size() < 2)
                problem("AllRenderesOnGround",
                        "a path needs at least 2 way points, it has " + std::to_string(path.size()));
            for (size_t i = 0; i < path.size(); ++i)
                if (path[i] && !path[i]->GetComponent<KDR_ArrowRenderer>())
                    problem("AllRenderesOnGround",
                            "way point " + std::to_string(i) + " (" + path[i]->name + ") carries no KDR_ArrowRenderer");
            // Way point k draws its arc to way point k + 1 (the first one's starts at the player).
            for (size_t k = 1; k + 1 < path.size() && m.segmentLength > 0; ++k) {
                const KDR_ArrowRenderer* r = path[k] ? path[k]->GetComponent<KDR_ArrowRenderer>() : nullptr;
                // Arcs that cannot be measured are skipped; ArcSegments divides by the height, so
                // it must be above zero.
                if (!r || !path[k + 1] || !(r->height > 0)) continue;
                const float D = Vector3::Distance(path[k]->transform().position(), path[k + 1]->transform().position());
                // The height is the renderer's own, but the segment length is the manager's,
                // because Start overwrites the renderer's. A height of 1 over a distance of 4 with
                // 0.5 segments gives radius 2.5, an arc about 4.64 long and a count of about 10.3.
                const double n = KDR_ArrowRenderer::ArcSegments(r->height, D, m.segmentLength);
                if (n > KDR_ArrowRenderer::kMaxArcSegments)
                    problem("AllRenderesOnGround", "way points " + std::to_string(k) + " (" + path[k]->name + ") and " +
                                                       std::to_string(k + 1) + " (" + path[k + 1]->name + ") are " +
                                                       std::to_string(static_cast<long long>(D)) +
                                                       " units apart: the arc between them is built of " +
                                                       std::to_string(static_cast<long long>(n)) +
                                                       " segments of segmentLength, more than " +
                                                       std::to_string(KDR_ArrowRenderer::kMaxArcSegments) +
                                                       " (place a way point between them, or lengthen segmentLength)");
            }
        });
}

// Does nothing when no manager has published itself, and does not try again, so it must be called
// after the manager's Awake.
void KDR_ArrowPlayerManager::RegesterAsPlayer() {
    if (KDR_ArrowManager* m = KDR_ArrowManager::insance().get())
        m->StartRenderingArrows(PointRenderDirectionalArrows.get());
}

void KDR_ArrowPlayerManager::Describe(TypeBuilder<KDR_ArrowPlayerManager>& t) {
    t.About("On the player: registers it with the arrow path once it is in place.");
    t.Field("PointRenderDirectionalArrows", &KDR_ArrowPlayerManager::PointRenderDirectionalArrows)
        .Doc("Object from which the player's arc starts.")
        .Op("RegesterAsPlayer", &KDR_ArrowPlayerManager::RegesterAsPlayer);
}

void KDR_DirectionGizmos::Describe(TypeBuilder<KDR_DirectionGizmos>& t) {
    t.About("An editor guide: an arrow along the object's forward axis; no effect on a running game.");
    t.Field("arrowSize", &KDR_DirectionGizmos::arrowSize)
        .Doc("Size of the editor guide.", Unit::Metres)
        .Field("arrowColor", &KDR_DirectionGizmos::arrowColor)
        .Doc("Kept for content; the guide does not use it.")
        .Field("lineWidth", &KDR_DirectionGizmos::lineWidth)
        .Doc("Kept for content; the guide does not use it.");
}

}  // namespace sk
