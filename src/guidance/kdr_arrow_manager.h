#pragma once
// The path of way points the player follows: connects each way point's arc to the next, and
// moves the path on as the player reaches way points, until the last one switches it off.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace sk {

class GameObject;
class KDR_ArrowRenderer;
template <class T>
class TypeBuilder;

class KDR_ArrowManager : public Behaviour {
public:
    static Ref<KDR_ArrowManager>& insance();  // the current world's (GuidanceRunState)

    std::vector<Ref<GameObject>> AllRenderesOnGround;
    float segmentLength = 0.5f;
    float fadeDistance = 0.35f;
    float speed = 1;
    Ref<GameObject> arrowTemplate;
    Ref<GameObject> segmentTemplate;
    float TargetLayer = 1;
    Ref<KDR_ArrowRenderer> arrowRenderer;
    Ref<KDR_ArrowRenderer> ActiveArrowRendere;
    Ref<GameObject> playerTransformPoint;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartRenderingArrows(GameObject* _playerTransformPoint);
    void SetMeAsTargetArrowRendered(int CurrentIndex);
    // Editor tools of the level designer, also callable from scripts.
    void AddWayPoint();
    void ResetAllDataOfPath();

    static void Describe(TypeBuilder<KDR_ArrowManager>& t);

private:
    KDR_ArrowRenderer* RendererAt(int i) const;
};

// Sits on the player; an authored binding calls RegesterAsPlayer once the player is in place.
class KDR_ArrowPlayerManager : public Behaviour {
public:
    Ref<GameObject> PointRenderDirectionalArrows;

    void RegesterAsPlayer();

    static void Describe(TypeBuilder<KDR_ArrowPlayerManager>& t);
};

// An editor guide: an arrow along the object's forward axis. No effect on a running game.
class KDR_DirectionGizmos : public Behaviour {
public:
    float arrowSize = 1;
    Color arrowColor{1, 0, 0, 1};
    float lineWidth = 0.1f;

    static void Describe(TypeBuilder<KDR_DirectionGizmos>& t);
};

}  // namespace sk
