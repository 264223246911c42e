#include "guidance/kdr_arrow_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "guidance/kdr_arrow_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/renderer.h"

namespace sk {

namespace {

// The shortest rotation that turns direction a onto direction b.
[[gnu::always_inline]] inline Quaternion FromTo(Vector3 a, Vector3 b) {
    a = a.normalized();
    b = b.normalized();
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(Vector3::up(), a);
        return Quaternion::AngleAxis(180, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

// The turn about x that stands up on v (a vector of the y-z plane), from the half angle's sine and
// cosine; the second form holds where v points down and the first one would lose its axis.
Quaternion StandingOn(Vector3 v) {
    const Vector3 b = v.normalized();
    return (b.y >= 0 ? Quaternion{b.z, 0, 0, 1 + b.y} : Quaternion{1 - b.y, 0, 0, b.z}).normalized();
}

// x wrapped into [0, length), as a repeating offset.
float Repeat(float x, float length) {
    if (!(length > 0)) return 0;
    // floor wraps negatives too, so -0.5 in a length of 2 gives 1.5; the clamp catches rounding.
    return std::clamp(x - std::floor(x / length) * length, 0.0f, length);
}

}  // namespace

// Full only when both distances reach dmax: with d0 at half of it and d1 far away, 0.5 + 1 - 1
// leaves 0.5.
float KDR_ArrowRenderer::GetAlpha(float d0, float d1, float dmax) {
    return Clamp01(Clamp01(d0 / dmax) + Clamp01(d1 / dmax) - 1);
}

void KDR_ArrowRenderer::SetRendereProperties(const KDR_ArrowManager& m) {
    segmentLength = m.segmentLength;
    fadeDistance = m.fadeDistance;
    speed = m.speed;
    arrowTemplate = m.arrowTemplate;
    segmentTemplate = m.segmentTemplate;
    TargetLayer = m.TargetLayer;
}

void KDR_ArrowRenderer::SetPostionsObject(GameObject* start0, GameObject* end0, int Index) {
    startpos = start0;
    endpos = end0;
    rendereindex = Index;
    // A null end does not clear the flag; UpdateSegments then leaves early instead.
    if (end0) UpadteArrows = true;
}

void KDR_ArrowRenderer::Update() {
    if (UpadteArrows) UpdateSegments();
}

void KDR_ArrowRenderer::OnTriggerEnter(Collider& other) {
    if (other.gameObject().layer != static_cast<int>(TargetLayer)) return;
    if (KDR_ArrowManager* m = gameObject().GetComponentInParent<KDR_ArrowManager>())
        m->SetMeAsTargetArrowRendered(rendereindex);
    // Each way point is reached once.
    if (Collider* own = gameObject().GetComponent<Collider>()) own->set_enabled(false);
}

void KDR_ArrowRenderer::CheckSegments(int m) {
    while (static_cast<int>(segments.size()) < m) {
        GameObject* tmpl = segmentTemplate.get();
        if (!tmpl) return;
        GameObject* seg = world().Instantiate(*tmpl, {}, {}, &transform());
        MeshRenderer* r = seg->GetComponent<MeshRenderer>();
        // Each segment fades on its own, so it draws with a copy of the template's material.
        if (r && r->material) r->material = std::make_shared<Material>(*r->material);
        segments.emplace_back(seg);
        renderers.emplace_back(r);
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        GameObject* seg = segments[i].get();
        if (!seg) continue;
        const bool on = static_cast<int>(i) < m;
        if (seg->activeSelf() != on) seg->SetActive(on);
    }
}

namespace {
template <class V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
Quaternion TurnAboutRight(float deg) { return Quaternion::AngleAxis(deg, Vector3::right()); }
}  // namespace

const KDR_ArrowRenderer::Arc& KDR_ArrowRenderer::ArcFor(Vector3 from, Vector3 to) {
    Arc& c = arc_;
    if (c.valid && SameBits(c.start, from) && SameBits(c.end, to) && SameBits(c.upwards, upwards) &&
        SameBits(c.height, height) && SameBits(c.segmentLength, segmentLength))
        return c;
    c.valid = true;
    c.start = from;
    c.end = to;
    c.upwards = upwards;
    c.height = height;
    c.segmentLength = segmentLength;
    c.D = Vector3::Distance(from, to);
    c.r = height / 2.0f + c.D * c.D / (8.0f * height);
    const float k = c.r - height;
    c.C = Vector3{0, -k, c.D / 2.0f};
    const float a = std::acos(k / c.r);
    // Content bounds every arc between way points, but the first one starts wherever the player
    // stands: an arc that would need more segments than any authored one draws its first
    // kMaxArcSegments (said once), instead of building without bound or converting an
    // out-of-range count.
    const float wanted = 2.0f * a * c.r / segmentLength + 1.0f;
    if (wanted < static_cast<float>(kMaxArcSegments) + 1.0f) {
        c.m = static_cast<int>(2.0f * a * c.r / segmentLength) + 1;
    } else {
        c.m = kMaxArcSegments;
        if (!warnedLongArc_) {
            warnedLongArc_ = true;
            Log::Warning("KDR_ArrowRenderer: the arc from " + gameObject().name + " over " + std::to_string(c.D) +
                         " m needs more than " + std::to_string(kMaxArcSegments) + " segments; drawing the first " +
                         std::to_string(kMaxArcSegments));
        }
    }
    c.s = segmentLength / c.r * 57.29578f;
    const Vector3 L{0, 0, 0};
    c.F = (c.C + TurnAboutRight(c.s / 2.0f) * (L - c.C)).z;
    // Segment i turns i times the segment angle: each turn is the one before turned once more, in
    // double precision (the arc from the player is worked out again every frame it moves, and
    // a sine and cosine per segment were most of that).
    c.turns.resize(static_cast<size_t>(c.m));
    const double step = static_cast<double>(c.s) * (M_PI / 180);
    const double c1 = std::cos(step), s1 = std::sin(step), ch1 = std::cos(step / 2), sh1 = std::sin(step / 2);
    double ci = 1, si = 0, chi = 1, shi = 0;
    for (Arc::Turn& t : c.turns) {
        t = {static_cast<float>(shi), static_cast<float>(chi), static_cast<float>(ci), static_cast<float>(si)};
        const double cn = ci * c1 - si * s1, chn = chi * ch1 - shi * sh1;
        si = si * c1 + ci * s1;
        shi = shi * ch1 + chi * sh1;
        ci = cn;
        chi = chn;
    }
    const Vector3 R{0, 0, c.D};
    c.headRotation = FromTo(Vector3::up(), R - c.C);
    c.lookRotation = Quaternion::LookRotation(to - from, upwards);
    return c;
}

void KDR_ArrowRenderer::UpdateSegments() {
    GameObject* from = startpos.get();
    GameObject* to = endpos.get();
    // A flat or zero-length segment has no arc: nothing sensible to draw (content rejects both).
    if (!from || !to || !(height > 0) || !(segmentLength > 0)) return;
    start = from->transform().position();
    end = to->transform().position();

    const Arc& c = ArcFor(start, end);
    const float D = c.D, s = c.s, F = c.F;
    const Vector3 C = c.C;
    const int m = c.m;
    CheckSegments(m);

    const float now = static_cast<float>(world().time());
    const float p = Repeat(s * now * speed, s);
    const Vector3 L{0, 0, 0};
    const Vector3 R{0, 0, D};
    // Every segment is the first one turned further about the centre: the first one's offset
    // from the centre and its standing rotation are worked out once a frame, and each segment
    // turns them by its own turn. All of them are turns about x, so each is a turn in the
    // y-z plane and a product of two quaternions about x.
    const Vector3 v = TurnAboutRight(p) * (L - C);
    const Quaternion up0 = StandingOn(v);

    const int count = std::min(m, static_cast<int>(segments.size()));
    const bool fade = fadeDistance != 0;
    const float fadeEnd = D - fadeDistance;
    // The segments' transforms and materials lie all over the heap: their addresses are gathered
    // (and their memory asked for) first, so the misses overlap instead of stalling each segment.
    placing_.clear();
    for (int i = 0; i < count; ++i) {
        GameObject* seg = segments[static_cast<size_t>(i)].get();
        Transform* tr = seg ? &seg->transform() : nullptr;
        if (tr) __builtin_prefetch(&tr->localPosition(), 1);
        Material* mat = nullptr;
        if (fade && tr)
            if (MeshRenderer* mr = renderers[static_cast<size_t>(i)].get()) {
                mat = mr->material.get();
                if (mat) __builtin_prefetch(&mat->color, 1);
            }
        placing_.push_back({tr, mat, {}, {}});
    }
    // The poses go through memory before the transforms take them: a transform compares what it
    // is given with what it holds, and reading back a pose just built from separate floats
    // would stall on each segment.
    for (int i = 0; i < count; ++i) {
        Placing& pl = placing_[static_cast<size_t>(i)];
        const Arc::Turn t = c.turns[static_cast<size_t>(i)];
        pl.position = {C.x, C.y + (t.cos * v.y - t.sin * v.z), C.z + (t.sin * v.y + t.cos * v.z)};
        pl.rotation = {t.qx * up0.w + t.qw * up0.x, 0, 0, t.qw * up0.w - t.qx * up0.x};
    }
    for (const Placing& pl : placing_) {
        if (!pl.transform) continue;
        pl.transform->set_localPosition(pl.position);
        pl.transform->set_localRotation(pl.rotation);
        if (pl.material) pl.material->color.a = GetAlpha(pl.position.z, fadeEnd - pl.position.z, F);
    }

    if (!arrow)
        if (GameObject* tmpl = arrowTemplate.get()) arrow = world().Instantiate(*tmpl, {}, {}, &transform());
    if (GameObject* head = arrow.get()) {
        head->transform().set_localPosition(R);
        head->transform().set_localRotation(c.headRotation);
    }

    transform().set_position(start);
    transform().set_rotation(c.lookRotation);
}

double KDR_ArrowRenderer::ArcSegments(double h, double D, double segment) {
    // The arc is a circle's piece through both ends rising h in the middle, as UpdateSegments draws it.
    const double r = h / 2 + D * D / (8 * h);
    const double a = std::acos(std::clamp((r - h) / r, -1.0, 1.0));
    return 2 * a * r / segment + 1;
}

void KDR_ArrowRenderer::AddNextWayPoint() {
    if (KDR_ArrowManager* m = gameObject().GetComponentInParent<KDR_ArrowManager>()) m->AddWayPoint();
}

void KDR_ArrowRenderer::Describe(TypeBuilder<KDR_ArrowRenderer>& t) {
    t.About("One way point of the ground path: draws an arc of scrolling arrow segments to the next.");
    using A = KDR_ArrowRenderer;
    // An arc is built of its length over segmentLength segments, and a higher arc is a longer
    // one: the two bounds keep a path point to a few hundred segments.
    t.Field("height", &A::height)
        .Doc("How far the middle of the arc rises above the straight line between its ends.", Unit::Metres)
        .Range(0.001, kMaxArcHeight, "the arc's rise above the line between its way points")
        .Field("segmentLength", &A::segmentLength)
        .Doc("Length of one arrow segment along the arc.", Unit::Metres)
        .Range(kMinSegmentLength, 100, "the arc is built of its length over this many segments")
        .Field("fadeDistance", &A::fadeDistance)
        .Doc("How far before the arc's end the segments have faded out; 0 switches fading off.", Unit::Metres)
        .Field("speed", &A::speed)
        .Doc("Scrolling speed, in segments per second.")
        .Field("TargetLayer", &A::TargetLayer)
        .Doc("Layer of the player's collider that marks the way point as reached.")
        .Field("arrowTemplate", &A::arrowTemplate)
        .Doc("The arrow head.")
        .Templates()
        .Field("segmentTemplate", &A::segmentTemplate)
        .Doc("One arrow segment.")
        .Templates()
        .Field("startpos", &A::startpos)
        .Doc("Where the arc starts.")
        .Field("endpos", &A::endpos)
        .Doc("Where the arc ends.")
        .Field("upwards", &A::upwards)
        .Doc("Up direction used to turn the arc towards its end.")
        .Op("AddNextWayPoint", &A::AddNextWayPoint);
}

}  // namespace sk
