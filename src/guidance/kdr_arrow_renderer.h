#pragma once
// One way point of the path: draws the flat arc of scrolling arrow segments that starts here
// (or at the player's point) and ends at the next way point, with an arrow head at the end.
// Segments are pooled and only switched on and off; the arc is worked out in 32-bit floats.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace sk {

class GameObject;
class KDR_ArrowManager;
struct Material;
class MeshRenderer;
class Transform;
template <class T>
class TypeBuilder;

class KDR_ArrowRenderer : public Behaviour {
public:
    // Bounds of what content may give: how much one arc builds follows from them.
    static constexpr float kMaxArcHeight = 10;
    static constexpr float kMinSegmentLength = 0.1f;
    static constexpr int kMaxArcSegments = 2000;
    // The segments an arc of this height between points this far apart is built of.
    static double ArcSegments(double height, double distance, double segmentLength);

    float height = 0.01f;
    float segmentLength = 0.5f;
    float fadeDistance = 0.35f;
    float speed = 1;
    float TargetLayer = 1;
    Ref<GameObject> arrowTemplate;
    Ref<GameObject> segmentTemplate;
    Ref<GameObject> startpos;
    Ref<GameObject> endpos;
    Vector3 start;
    Vector3 end;
    Vector3 upwards = Vector3::up();
    Ref<GameObject> arrow;
    bool UpadteArrows = false;
    std::vector<Ref<GameObject>> segments;
    std::vector<Ref<MeshRenderer>> renderers;
    int rendereindex = 0;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void SetRendereProperties(const KDR_ArrowManager& manager);
    void SetPostionsObject(GameObject* start0, GameObject* end0, int Index);
    void UpdateSegments();
    void CheckSegments(int m);
    // Editor tool: a new way point after the last one of the path this renderer belongs to.
    void AddNextWayPoint();

    static float GetAlpha(float d0, float d1, float dmax);

    static void Describe(TypeBuilder<KDR_ArrowRenderer>& t);

private:
    // What an arc between the same two points with the same height and segment length always
    // works out to: between way points that do not move only the scrolling phase changes from
    // frame to frame.
    struct Arc {
        bool valid = false;
        Vector3 start, end, upwards;
        float height = 0, segmentLength = 0;
        float D = 0, r = 0, s = 0, F = 0;
        Vector3 C;
        int m = 0;
        // Segment i's turn about the centre (about x: the arc lies in the local y-z plane), as
        // the quaternion's x and w and as the cosine and sine that turn a vector of that plane.
        struct Turn {
            float qx, qw, cos, sin;
        };
        std::vector<Turn> turns;
        Quaternion headRotation, lookRotation;
    };
    const Arc& ArcFor(Vector3 from, Vector3 to);
    Arc arc_;
    struct Placing {
        Transform* transform;
        Material* material;  // null: no alpha to set
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Placing> placing_;  // scratch of UpdateSegments
    bool warnedLongArc_ = false;
};

}  // namespace sk
