#include "guidance/kdr_arrow_manager.h"

#include <string>

#include "guidance/kdr_arrow_renderer.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

void KDR_ArrowManager::Awake() { insance() = this; }

void KDR_ArrowManager::OnDestroy() {
    if (insance() == this) insance().reset();
}

KDR_ArrowRenderer* KDR_ArrowManager::RendererAt(int i) const {
    if (i < 0 || i >= static_cast<int>(AllRenderesOnGround.size())) return nullptr;
    GameObject* go = AllRenderesOnGround[static_cast<size_t>(i)].get();
    return go ? go->GetComponent<KDR_ArrowRenderer>() : nullptr;
}

void KDR_ArrowManager::Start() {
    if (AllRenderesOnGround.size() < 2) return;
    for (size_t i = 0; i < AllRenderesOnGround.size(); ++i)
        if (KDR_ArrowRenderer* r = RendererAt(static_cast<int>(i))) r->SetRendereProperties(*this);
}

void KDR_ArrowManager::StartRenderingArrows(GameObject* _playerTransformPoint) {
    const int n = static_cast<int>(AllRenderesOnGround.size());
    if (n < 2) return;
    playerTransformPoint = _playerTransformPoint;
    auto wayPoint = [this](int i) { return AllRenderesOnGround[static_cast<size_t>(i)].get(); };
    if (!ActiveArrowRendere) {
        ActiveArrowRendere = RendererAt(0);
        if (KDR_ArrowRenderer* r = ActiveArrowRendere.get())
            r->SetPostionsObject(_playerTransformPoint, wayPoint(1), 0);
    }
    for (int k = 1; k <= n - 2; ++k)
        if (KDR_ArrowRenderer* r = RendererAt(k)) r->SetPostionsObject(wayPoint(k), wayPoint(k + 1), k);
    if (KDR_ArrowRenderer* last = RendererAt(n - 1)) last->SetPostionsObject(nullptr, nullptr, n - 1);
}

void KDR_ArrowManager::SetMeAsTargetArrowRendered(int CurrentIndex) {
    const int n = static_cast<int>(AllRenderesOnGround.size());
    if (CurrentIndex < 0 || CurrentIndex >= n) return;
    if (CurrentIndex + 1 == n) {
        for (const Ref<GameObject>& wp : AllRenderesOnGround)
            if (GameObject* go = wp.get()) go->SetActive(false);
        return;
    }
    for (int i = 0; i < CurrentIndex; ++i)
        if (GameObject* go = AllRenderesOnGround[static_cast<size_t>(i)].get()) go->SetActive(false);
    ActiveArrowRendere = RendererAt(CurrentIndex);
    if (KDR_ArrowRenderer* r = ActiveArrowRendere.get())
        r->SetPostionsObject(playerTransformPoint.get(),
                             AllRenderesOnGround[static_cast<size_t>(CurrentIndex + 1)].get(), CurrentIndex);
}

void KDR_ArrowManager::AddWayPoint() {
    KDR_ArrowRenderer* tmpl = arrowRenderer.get();
    if (!tmpl) return;
    const size_t before = AllRenderesOnGround.size();
    GameObject* copy = world().Instantiate(tmpl->gameObject(), {}, {}, &transform());
    copy->name = "Path Point " + std::to_string(before);
    Vector3 local{};
    if (before > 0)
        if (GameObject* last = AllRenderesOnGround.back().get())
            local = last->transform().localPosition() + Vector3{2, 0, 2};
    copy->transform().set_localPosition(local);
    AllRenderesOnGround.emplace_back(copy);
}

void KDR_ArrowManager::ResetAllDataOfPath() {
    for (const Ref<GameObject>& wp : AllRenderesOnGround)
        if (GameObject* go = wp.get()) world().Destroy(go);
    AllRenderesOnGround.clear();
}

void KDR_ArrowManager::Describe(TypeBuilder<KDR_ArrowManager>& t) {
    using M = KDR_ArrowManager;
    t.Field("AllRenderesOnGround", &M::AllRenderesOnGround)
        .Field("segmentLength", &M::segmentLength)
        .Range(KDR_ArrowRenderer::kMinSegmentLength, 100, "each path point's arc is built of its length over this")
        .Field("fadeDistance", &M::fadeDistance)
        .Field("speed", &M::speed)
        .Field("arrowTemplate", &M::arrowTemplate)
        .Templates()
        .Field("segmentTemplate", &M::segmentTemplate)
        .Templates()
        .Field("TargetLayer", &M::TargetLayer)
        .Field("arrowRenderer", &M::arrowRenderer)
        .Field("ActiveArrowRendere", &M::ActiveArrowRendere)
        .Field("playerTransformPoint", &M::playerTransformPoint)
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
                if (!r || !path[k + 1] || !(r->height > 0)) continue;
                const float D = Vector3::Distance(path[k]->transform().position(), path[k + 1]->transform().position());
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

void KDR_ArrowPlayerManager::RegesterAsPlayer() {
    if (KDR_ArrowManager* m = KDR_ArrowManager::insance().get())
        m->StartRenderingArrows(PointRenderDirectionalArrows.get());
}

void KDR_ArrowPlayerManager::Describe(TypeBuilder<KDR_ArrowPlayerManager>& t) {
    t.Field("PointRenderDirectionalArrows", &KDR_ArrowPlayerManager::PointRenderDirectionalArrows)
        .Op("RegesterAsPlayer", &KDR_ArrowPlayerManager::RegesterAsPlayer);
}

void KDR_DirectionGizmos::Describe(TypeBuilder<KDR_DirectionGizmos>& t) {
    t.Field("arrowSize", &KDR_DirectionGizmos::arrowSize)
        .Field("arrowColor", &KDR_DirectionGizmos::arrowColor)
        .Field("lineWidth", &KDR_DirectionGizmos::lineWidth);
}

}  // namespace sk
