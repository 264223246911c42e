/*
 * Takes a picture of a scene at a chosen moment, either as an SVG map seen from above or through
 * the camera picture writer. RunSnapshot opens a session, starts the scene, runs the script if
 * there is one and steps the world to the wanted time. For a map, SnapshotSvg gathers one list of
 * marks in world units, works out the framing from their extents and writes them under a single
 * scaling transform, with title, scale bar and legend in page pixels. The option checks return an
 * empty string when all is well, else the message to show.
 */
#include "app/snapshot_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/cli_extension.h"
#include "app/script.h"
#include "app/svg_text.h"
#include "core/kdr_constants.h"
#include "guidance/kdr_arrow_manager.h"
#include "level_flow/kdr_cash_coin.h"
#include "level_flow/kdr_general_check_point.h"
#include "level_flow/kdr_general_finish_point.h"
#include "level_flow/kdr_general_obstacal_prop.h"
#include "level_flow/kdr_level_manager.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"
#include "platform/observe/subscriptions.h"
#include "platform/kits/car/car_controller.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/physics/collider.h"
#include "platform/scenes/scene_manager.h"
#include "shooting/kdr_custom_weapon_pick_up.h"
#include "shooting/kdr_npc_ai.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_spawnpoint.h"

namespace sk {

namespace {

// One drawn thing. The extents keep the world's sign for z while the svg text has it negated,
// because SVG's y axis points down; the framing code does its own negation.
struct Mark {
    std::string svg;  // the element, in world units (x, -z)
    float minX, maxX, minZ, maxZ;
    // Must equal a key in kLegend, or the mark is drawn without a legend entry. The value "ground"
    // also puts the mark in the first drawing pass.
    std::string legend;  // the legend's entry it belongs to
    bool frames = true;  // whether the picture is framed to include it
};

using svg::Escape;
using svg::F;

// Begins with a space because it is pasted straight after the tag name. The data attributes keep z
// as it is in the world, unlike the drawn coordinates.
std::string Data(const char* kind, Vector3 p) {
    return std::string(" class=\"") + kind + "\" data-x=\"" + F(p.x) + "\" data-z=\"" + F(p.z) + "\"";
}

// A hover over a mark names its object, where it is in the scene and where it stands.
std::string Title(const GameObject& o, Vector3 p, const std::string& more = "") {
    return "<title>" + Escape(o.name) + " (" + Escape(o.path()) + ") at x " + F(p.x) + ", z " + F(p.z) + more +
           "</title>";
}

// The kind becomes both the SVG class and the legend key. A circle at x 3, z 5 with radius 1 is
// drawn at cy -5 and has extents 2 to 4 in x and 4 to 6 in z. Callers may append more elements to
// svg, but the extents stay those of the circle.
Mark Circle(const char* kind, Vector3 p, float r, const std::string& style, const std::string& extra,
            const GameObject& o, const std::string& more = "") {
    return {"<circle" + Data(kind, p) + extra + " cx=\"" + F(p.x) + "\" cy=\"" + F(-p.z) + "\" r=\"" + F(r) + "\" " +
                style + ">" + Title(o, p, more) + "</circle>",
            p.x - r,
            p.x + r,
            p.z - r,
            p.z + r,
            kind};
}

// The legend's entries, in the order they are listed: a sample drawn in a 24 px box and its text.
struct LegendEntry {
    // Compared as a whole with Mark::legend. A key such as "spawn available" is one legend entry,
    // though as an SVG class attribute it reads as two classes, so a style for "spawn" matches
    // both kinds of spawn point.
    const char* key;
    const char* sample;
    const char* text;
};
const LegendEntry kLegend[] = {
    {"ground", "<rect x=\"2\" y=\"4\" width=\"20\" height=\"16\" fill=\"#e0e0e0\" stroke=\"#bdbdbd\"/>",
     "ground or floor (left out of the framing)"},
    {"wall", "<rect x=\"2\" y=\"8\" width=\"20\" height=\"8\" fill=\"#9e9e9e\" stroke=\"#424242\"/>",
     "wall or other solid collider"},
    {"trigger",
     "<rect x=\"2\" y=\"4\" width=\"20\" height=\"16\" fill=\"none\" stroke=\"#7b1fa2\" stroke-width=\"1.5\" "
     "stroke-dasharray=\"4 3\"/>",
     "trigger volume"},
    {"spawn available",
     "<circle cx=\"12\" cy=\"12\" r=\"7\" fill=\"#43a047\" stroke=\"#1b5e20\" stroke-width=\"1.5\"/>",
     "spawn point the sensor sees (available)"},
    {"spawn",
     "<circle cx=\"12\" cy=\"12\" r=\"7\" fill=\"#ffffff\" stroke=\"#757575\" stroke-width=\"1.5\" "
     "stroke-dasharray=\"3 2\"/>",
     "spawn point out of the sensor's reach"},
    {"pickup", "<circle cx=\"12\" cy=\"12\" r=\"6\" fill=\"#fdd835\" stroke=\"#f57f17\" stroke-width=\"1.5\"/>",
     "weapon pickup"},
    {"enemy", "<circle cx=\"12\" cy=\"12\" r=\"7\" fill=\"#e53935\" stroke=\"#b71c1c\" stroke-width=\"1.5\"/>",
     "enemy, with its hit points"},
    {"enemy dead",
     "<circle cx=\"12\" cy=\"12\" r=\"7\" fill=\"#bdbdbd\" stroke=\"#616161\" stroke-width=\"1.5\"/><path d=\"M7 7 "
     "L17 17 M17 7 L7 17\" stroke=\"#212121\" stroke-width=\"2\"/>",
     "dead enemy"},
    {"player",
     "<circle cx=\"9\" cy=\"15\" r=\"7\" fill=\"#1e88e5\" stroke=\"#0d47a1\" stroke-width=\"1.5\"/><line x1=\"9\" "
     "y1=\"15\" x2=\"22\" y2=\"2\" stroke=\"#0d47a1\" stroke-width=\"2\"/>",
     "player; the line is where it looks"},
    {"sensor-outer", "<circle cx=\"12\" cy=\"12\" r=\"9\" fill=\"none\" stroke=\"#0288d1\" stroke-width=\"1.5\"/>",
     "sensor's outer ring"},
    {"sensor-inner",
     "<circle cx=\"12\" cy=\"12\" r=\"9\" fill=\"none\" stroke=\"#0288d1\" stroke-width=\"1.5\" "
     "stroke-dasharray=\"4 2\"/>",
     "sensor's inner ring"},
    {"checkpoint", "<circle cx=\"12\" cy=\"12\" r=\"8\" fill=\"none\" stroke=\"#00897b\" stroke-width=\"3\"/>",
     "checkpoint"},
    {"coin", "<circle cx=\"12\" cy=\"12\" r=\"5\" fill=\"#ffca28\" stroke=\"#ff8f00\" stroke-width=\"1.5\"/>", "coin"},
    {"obstacle", "<circle cx=\"12\" cy=\"12\" r=\"6\" fill=\"#ff7043\" stroke=\"#bf360c\" stroke-width=\"1.5\"/>",
     "obstacle (touching one costs a star)"},
    {"finish",
     "<circle cx=\"12\" cy=\"12\" r=\"9\" fill=\"none\" stroke=\"#212121\" stroke-width=\"2.5\" "
     "stroke-dasharray=\"3 3\"/>",
     "finish"},
    {"path",
     "<line x1=\"1\" y1=\"12\" x2=\"23\" y2=\"12\" stroke=\"#ab47bc\" stroke-width=\"3\" stroke-dasharray=\"6 3\"/>",
     "arrow path along the ground"},
    {"car",
     "<circle cx=\"9\" cy=\"15\" r=\"8\" fill=\"#3949ab\" stroke=\"#1a237e\" stroke-width=\"1.5\"/><line x1=\"9\" "
     "y1=\"15\" x2=\"22\" y2=\"2\" stroke=\"#1a237e\" stroke-width=\"2.5\"/>",
     "car; the line is its heading"},
};

// A slab under everything, wide and low: the ground of a track or an arena's floor. Framing on it
// would shrink what stands on it to a few pixels.
bool IsGround(const ShapeDesc& s, Vector3 centre) {
    // Only boxes can be ground. A 40 by 40 m slab 0.2 m high and centred at y 0 has its top at 0.1
    // and passes; the same slab raised to y 1 has its top at 1.1 and is drawn as a wall.
    if (s.kind != ShapeKind::Box) return false;
    const float height = 2 * s.halfExtents.y;
    const float top = centre.y + s.halfExtents.y;
    return height <= 1.0f && top <= 0.5f && 2 * s.halfExtents.x >= 20 && 2 * s.halfExtents.z >= 20;
}

// Adds one mark for a box, sphere or capsule and nothing for other shapes. The trigger test comes
// before the ground test, so a wide, flat trigger keeps its dashed outline and still counts for
// the framing.
void AddCollider(std::vector<Mark>& marks, Collider& c) {
    const Transform& t = c.transform();
    // The scale goes in through WorldShape, so the centre's offset is only turned and moved on the
    // next line.
    const ShapeDesc s = c.WorldShape(t.lossyScale());
    const Vector3 centre = t.position() + t.rotation() * s.center;
    const bool ground = !c.isTrigger && IsGround(s, centre);
    const std::string style =
        c.isTrigger ? "fill=\"none\" stroke=\"#7b1fa2\" stroke-width=\"0.15\" stroke-dasharray=\"0.6 0.4\""
        : ground    ? "fill=\"#e0e0e0\" stroke=\"#bdbdbd\" stroke-width=\"0.1\""
                    : "fill=\"#9e9e9e\" fill-opacity=\"0.8\" stroke=\"#424242\" stroke-width=\"0.1\"";
    const char* kind = c.isTrigger ? "trigger" : ground ? "ground" : "wall";
    if (s.kind == ShapeKind::Box) {
        // The box's footprint, turned by its yaw.
        const float yaw = t.eulerAngles().y;
        const float hx = s.halfExtents.x, hz = s.halfExtents.z;
        // The turned footprint's extent along x and z.
        const float co = std::abs(std::cos(yaw * 0.017453293f)), si = std::abs(std::sin(yaw * 0.017453293f));
        // A wall with half sides 10 and 1 has extents 10 and 1 at yaw 0, 1 and 10 at yaw 90, and
        // about 7.8 both ways at yaw 45. Without this, the framing would cut off turned walls.
        const float ex = co * hx + si * hz, ez = si * hx + co * hz;
        std::string extra =
            " data-w=\"" + F(2 * hx) + "\" data-d=\"" + F(2 * hz) + "\" data-name=\"" + c.gameObject().name + "\"";
        // The rectangle is written unturned, and its transform then turns it about its own centre.
        // Its y starts at -centre.z - hz because the north edge has the smaller y in SVG. The last
        // value keeps ground out of the framing.
        marks.push_back({"<rect" + Data(kind, centre) + extra + " x=\"" + F(centre.x - hx) + "\" y=\"" +
                             F(-centre.z - hz) + "\" width=\"" + F(2 * hx) + "\" height=\"" + F(2 * hz) +
                             "\" transform=\"rotate(" + F(yaw) + " " + F(centre.x) + " " + F(-centre.z) + ")\" " +
                             style + ">" + Title(c.gameObject(), centre, ", " + F(2 * hx) + " by " + F(2 * hz) + " m") +
                             "</rect>",
                         centre.x - ex, centre.x + ex, centre.z - ez, centre.z + ez, kind, !ground});
    } else if (s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule) {
        float r = s.radius;
        // An upright capsule (axis 1) has a round footprint of its own radius. One lying down is
        // drawn as the circle that reaches both its ends: radius 0.5 with a half segment of 1
        // gives 1.5.
        if (s.kind == ShapeKind::Capsule && s.axis != 1) r += s.halfSegment;
        marks.push_back(Circle(kind, centre, r, style, " data-name=\"" + c.gameObject().name + "\"", c.gameObject()));
    }
}

// A round length for a scale bar of about a fifth of the span.
double ScaleBarMetres(double span) {
    // A span of 60 gives raw 12 and p 10, and 12 is within 15, so the bar is 10 m. A span of 100
    // gives raw 20, which is past 15 but within 30, so the bar is 20 m.
    const double raw = span / 5;
    // p is the power of ten at or below raw. The lower limit keeps log10 away from zero.
    const double p = std::pow(10.0, std::floor(std::log10(std::max(raw, 1e-6))));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * p * 1.5) return m * p;
    // Reached when raw is above 7.5 times p: a span of 400 gives raw 80, past 75, and so a bar of
    // 100 m.
    return 10 * p;
}

}  // namespace

// Returns an empty string when the text is accepted. out is reset first and filled only on
// success, so after a message it still holds the default bounds.
std::string CheckSnapshotBounds(const std::string& bounds, SnapshotBounds& out) {
    out = {};
    if (bounds.empty() || bounds == "fit") return {};
    if (bounds == "all") {
        out.all = true;
        return {};
    }
    double v[4];
    std::string rest = bounds;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = rest.find(',');
        // The last part takes all that remains, so a fifth number is caught: "1,2,3,4,5" leaves
        // "4,5", where strtod stops at the comma and the end test fails.
        const std::string part = i < 3 ? rest.substr(0, comma) : rest;
        if ((i < 3 && comma == std::string::npos) || part.empty()) break;
        char* end = nullptr;
        errno = 0;
        v[i] = std::strtod(part.c_str(), &end);
        // strtod also reads "inf" and "nan", which the finite test turns away. Breaking out of the
        // loop leads to the general message at the end.
        if (end != part.c_str() + part.size() || errno == ERANGE || !std::isfinite(v[i]) || std::abs(v[i]) > 1e6) break;
        if (i == 3) {
            // Equal coordinates are refused as well as swapped ones: "0,0,0,10" would be a picture
            // with no width.
            if (v[2] <= v[0] || v[3] <= v[1])
                return "--bounds " + bounds +
                       ": the second corner must lie east and north of the first (X2 > X1, Z2 > Z1)";
            out.given = true;
            out.minX = static_cast<float>(v[0]), out.minZ = static_cast<float>(v[1]);
            out.maxX = static_cast<float>(v[2]), out.maxZ = static_cast<float>(v[3]);
            return {};
        }
        rest = rest.substr(comma + 1);
    }
    return "--bounds takes fit, all, or the corners X1,Z1,X2,Z2 in metres, not \"" + bounds + "\"";
}

// Draws the world as it stands at the call, without stepping it. Apart from the ground, marks are
// painted in the order they are added here, so later kinds cover earlier ones: walls lie under the
// sensor's rings, then come spawn points, pickups, enemies and the player. Moving one of these
// loops changes what hides what.
std::string SnapshotSvg(World& world, const SnapshotBounds& bounds, const std::string& heading) {
    std::vector<Mark> marks;
    for (Collider* c : world.FindObjectsOfType<Collider>())
        // Spawn points, the player and enemies are drawn as what they are, not as their volumes.
        // (an enemy's head and body colliders are its children).
        if (!c->gameObject().GetComponent<KDR_Spawnpoint>() &&
            !c->gameObject().GetComponentInParent<PlayerController>() &&
            !c->gameObject().GetComponentInParent<KDR_NPC_AI>())
            AddCollider(marks, *c);
    for (KDR_Sensore* s : world.FindObjectsOfType<KDR_Sensore>()) {
        const Vector3 p = s->transform().position();
        const std::string ring = "fill=\"none\" stroke=\"#0288d1\" stroke-width=\"0.2\" stroke-opacity=\"0.7\"";
        Mark outer = Circle("sensor-outer", p, s->OuterRadious, ring, " data-r=\"" + F(s->OuterRadious) + "\"",
                            s->gameObject(), ", outer ring " + F(s->OuterRadious) + " m");
        Mark inner = Circle("sensor-inner", p, s->InerRadious, ring + " stroke-dasharray=\"1 0.5\"",
                            " data-r=\"" + F(s->InerRadious) + "\"", s->gameObject(),
                            ", inner ring " + F(s->InerRadious) + " m");
        // The rings follow the player: they are drawn, but do not widen the picture.
        outer.frames = inner.frames = false;
        marks.push_back(outer);
        marks.push_back(inner);
    }
    for (KDR_Spawnpoint* sp : world.FindObjectsOfType<KDR_Spawnpoint>(true)) {
        // Asked once, so that the class, the colours and the hover text of one point agree.
        const bool available = sp->IsPawnPointAvailable();
        marks.push_back(Circle(available ? "spawn available" : "spawn", sp->transform().position(), 0.8f,
                               available ? "fill=\"#43a047\" stroke=\"#1b5e20\" stroke-width=\"0.15\""
                                         : "fill=\"#ffffff\" stroke=\"#757575\" stroke-width=\"0.15\" "
                                           "stroke-dasharray=\"0.35 0.25\"",
                               " data-name=\"" + sp->gameObject().name + "\"", sp->gameObject(),
                               available ? ", available" : ", out of the sensor's reach"));
    }
    for (KDR_CustomWeaponPickUp* p : world.FindObjectsOfType<KDR_CustomWeaponPickUp>())
        marks.push_back(Circle("pickup", p->transform().position(), 0.6f,
                               "fill=\"#fdd835\" stroke=\"#f57f17\" stroke-width=\"0.15\"", "", p->gameObject()));
    for (KDR_NPC_AI* e : world.FindObjectsOfType<KDR_NPC_AI>()) {
        const Vector3 p = e->transform().position();
        const auto* d = e->gameObject().GetComponent<CharacterDamage>();
        // An enemy without a CharacterDamage shows 0 hit points but is not marked dead, because
        // dead needs the component.
        const float hp = d ? d->hitPoints : 0;
        // Zero hit points count as dead even when dead() doesn't say so.
        const bool dead = d && (d->dead() || hp <= 0);
        Mark m = Circle(dead ? "enemy dead" : "enemy", p, 0.9f,
                        dead ? "fill=\"#bdbdbd\" stroke=\"#616161\" stroke-width=\"0.15\""
                             : "fill=\"#e53935\" stroke=\"#b71c1c\" stroke-width=\"0.15\"",
                        " data-hp=\"" + F(hp) + "\"", e->gameObject(),
                        dead ? ", dead" : ", " + std::to_string(static_cast<int>(std::lround(hp))) + " hit points");
        // These are added after the circle's closing tag, in the same world units. For an enemy at
        // x 2, z 5 the cross runs between (1.4, -5.6) and (2.6, -4.4), and a living one's number
        // starts at (3.1, -4.6). The number lies outside the mark's extents and relies on the
        // margin around the picture for room.
        if (dead)
            m.svg += "<path d=\"M" + F(p.x - 0.6) + " " + F(-p.z - 0.6) + " L" + F(p.x + 0.6) + " " + F(-p.z + 0.6) +
                     " M" + F(p.x + 0.6) + " " + F(-p.z - 0.6) + " L" + F(p.x - 0.6) + " " + F(-p.z + 0.6) +
                     "\" stroke=\"#212121\" stroke-width=\"0.25\"/>";
        else
            m.svg += "<text x=\"" + F(p.x + 1.1) + "\" y=\"" + F(-p.z + 0.4) +
                     "\" font-size=\"1.8\" font-weight=\"bold\" fill=\"#b71c1c\">" +
                     std::to_string(static_cast<int>(std::lround(hp))) + "</text>";
        marks.push_back(m);
    }
    // A unit arrow along an object's facing, flat on the ground.
    const auto Facing = [](const Transform& t) {
        // Dropping y and dividing by what is left keeps the line the same length however far the
        // object looks up or down: a forward of (0.6, 0.8, 0) becomes (1, 0, 0).
        Vector3 f = t.forward();
        f.y = 0;
        const float len = std::sqrt(f.x * f.x + f.z * f.z);
        // Looking straight up or down leaves almost no flat part to divide by, so north stands in.
        return len > 1e-4f ? Vector3{f.x / len, 0, f.z / len} : Vector3{0, 0, 1};
    };
    for (PlayerController* pc : world.FindObjectsOfType<PlayerController>()) {
        const Transform& t = pc->transform();
        const Vector3 p = t.position();
        const Vector3 f = Facing(t);
        Mark m = Circle("player", p, 1.0f, "fill=\"#1e88e5\" stroke=\"#0d47a1\" stroke-width=\"0.2\"",
                        " data-hp=\"" + F(pc->hitPoints) + "\" data-fx=\"" + F(f.x) + "\" data-fz=\"" + F(f.z) + "\"",
                        pc->gameObject(),
                        ", " + std::to_string(static_cast<int>(std::lround(pc->hitPoints))) + " hit points");
        // The line runs 4 m ahead, with z negated as a whole: a player at the origin facing north
        // gets a line to (0, -4), which is up on the page. It isn't part of the extents, but the
        // circle's 1 m and the 3 m margin of a fitted picture just hold it.
        m.svg += "<line class=\"view\" x1=\"" + F(p.x) + "\" y1=\"" + F(-p.z) + "\" x2=\"" + F(p.x + 4 * f.x) +
                 "\" y2=\"" + F(-(p.z + 4 * f.z)) + "\" stroke=\"#0d47a1\" stroke-width=\"0.3\"/>";
        marks.push_back(m);
    }
    // Driving scenes.
    for (KDR_General_CheckPoint* c : world.FindObjectsOfType<KDR_General_CheckPoint>(true))
        marks.push_back(Circle("checkpoint", c->transform().position(), 1.5f,
                               "fill=\"none\" stroke=\"#00897b\" stroke-width=\"0.4\"", "", c->gameObject()));
    for (KDR_CashCoin* c : world.FindObjectsOfType<KDR_CashCoin>())
        marks.push_back(Circle("coin", c->transform().position(), 0.5f,
                               "fill=\"#ffca28\" stroke=\"#ff8f00\" stroke-width=\"0.1\"", "", c->gameObject()));
    for (KDR_General_Obstacal_Prop* o : world.FindObjectsOfType<KDR_General_Obstacal_Prop>())
        marks.push_back(Circle("obstacle", o->transform().position(), 0.6f,
                               "fill=\"#ff7043\" stroke=\"#bf360c\" stroke-width=\"0.1\"", "", o->gameObject()));
    for (KDR_General_FinishPoint* f : world.FindObjectsOfType<KDR_General_FinishPoint>(true))
        marks.push_back(Circle("finish", f->transform().position(), 2.0f,
                               "fill=\"none\" stroke=\"#212121\" stroke-width=\"0.5\" stroke-dasharray=\"0.5 0.5\"", "",
                               f->gameObject()));
    for (KDR_ArrowManager* a : world.FindObjectsOfType<KDR_ArrowManager>()) {
        std::string points;
        // The limits start reversed so that the first point sets all four. They reach a mark only
        // when there was a point.
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const auto& wp : a->AllRenderesOnGround) {
            // Empty slots in the list are passed over, and the line joins the points on either
            // side.
            if (!wp) continue;
            const Vector3 p = wp->transform().position();
            points += F(p.x) + "," + F(-p.z) + " ";
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z),
            maxZ = std::max(maxZ, p.z);
        }
        // A manager without points adds no mark, which also keeps the reversed starting limits out
        // of the framing.
        if (!points.empty())
            marks.push_back(
                {"<polyline class=\"path\" points=\"" + points +
                     "\" fill=\"none\" stroke=\"#ab47bc\" stroke-width=\"0.4\" stroke-dasharray=\"1.5 0.8\"><title>" +
                     Escape(a->gameObject().name) + " (" + Escape(a->gameObject().path()) +
                     "): the arrow path</title></polyline>",
                 minX, maxX, minZ, maxZ, "path"});
    }
    for (CarController* c : world.FindObjectsOfType<CarController>()) {
        const Vector3 p = c->transform().position();
        const Vector3 f = Facing(c->transform());
        // The speed appears both as data-speed and in the hover text, so a script reading the SVG
        // needn't parse the title.
        Mark m = Circle("car", p, 1.3f, "fill=\"#3949ab\" stroke=\"#1a237e\" stroke-width=\"0.2\"",
                        " data-speed=\"" + F(c->speed()) + "\" data-fx=\"" + F(f.x) + "\" data-fz=\"" + F(f.z) + "\"",
                        c->gameObject(), ", " + F(c->speed()) + " m/s");
        m.svg += "<line class=\"heading\" x1=\"" + F(p.x) + "\" y1=\"" + F(-p.z) + "\" x2=\"" + F(p.x + 5 * f.x) +
                 "\" y2=\"" + F(-(p.z + 5 * f.z)) + "\" stroke=\"#1a237e\" stroke-width=\"0.5\"/>";
        marks.push_back(m);
    }

    // The framing: what matters (not the ground, nor rings that follow the player), everything
    // with --bounds all, or the corners given.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    // Grows the frame just enough to take in one mark. Starting from reversed limits, the first
    // mark sets the frame, and minX > maxX means that none has been taken in yet.
    const auto Widen = [&](const Mark& m) {
        minX = std::min(minX, m.minX), maxX = std::max(maxX, m.maxX);
        minZ = std::min(minZ, m.minZ), maxZ = std::max(maxZ, m.maxZ);
    };
    // Given corners are used exactly, with no look at the marks; what falls outside them is cut
    // off by the clip path.
    if (bounds.given) {
        minX = bounds.minX, maxX = bounds.maxX, minZ = bounds.minZ, maxZ = bounds.maxZ;
    } else {
        for (const Mark& m : marks)
            if (m.frames || bounds.all) Widen(m);
        // A scene holding only ground, for example, has no mark that frames, so this second pass
        // takes in the ground after all.
        if (minX > maxX)  // nothing that matters: whatever there is
            for (const Mark& m : marks) Widen(m);
        // With no marks at all, the picture is a 20 m square around the origin, which keeps the
        // reversed limits out of the scale below.
        if (minX > maxX) minX = minZ = -10, maxX = maxZ = 10;
    }
    // The margin goes on both sides of a fitted picture. It also gives a size to a scene whose
    // marks have none, such as a path with a single point.
    const float pad = bounds.given ? 0 : 3;
    const float w = maxX - minX + 2 * pad, h = maxZ - minZ + 2 * pad;
    // The longer side becomes 800 pixels. Marks spanning 50 by 20 m make w 56 and h 26, so k is
    // about 14.3 and the map about 800 by 371 pixels.
    const double k = 800.0 / std::max(w, h);  // pixels per metre
    const double mapW = w * k, mapH = h * k;
    // The top leaves room for the heading and the hint, whose baselines are at 32 and 58.
    const double left = 20, top = 78, legendX = left + mapW + 30;
    std::vector<const LegendEntry*> legend;
    // Goes through the table rather than the marks, so the legend keeps the table's order and
    // lists a kind once however many marks it has.
    for (const LegendEntry& e : kLegend)
        if (std::any_of(marks.begin(), marks.end(), [&](const Mark& m) { return m.legend == e.key; }))
            legend.push_back(&e);
    const double width = legendX + 400;
    // The page is as tall as the larger of the map with its scale bar and the legend at 30 pixels
    // a row. A map 200 pixels high needs 348, but twelve legend rows need 478, so the page gets
    // 478.
    const double height = std::max(top + mapH + 70, top + 40 + 30.0 * legend.size());
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << F(width) << "\" height=\"" << F(height)
      << "\" viewBox=\"0 0 " << F(width) << " " << F(height) << "\" font-family=\"sans-serif\" font-size=\"15\">\n"
      << "<rect width=\"" << F(width) << "\" height=\"" << F(height) << "\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << left << "\" y=\"32\" font-size=\"22\" font-weight=\"bold\">"
      << Escape(heading.empty() ? "Snapshot" : heading) << " at " << F(world.time()) << " s of game time (frame "
      << world.frame() << ")</text>\n"
      << "<text x=\"" << left << "\" y=\"58\" fill=\"#555\">seen from above, north (+z) up, east (+x) right; "
      << "hover a mark for its name and path</text>\n";
    // The map, in world units: metres east and (negated) north.
    const double ox = left - (minX - pad) * k, oy = top - (-maxZ - pad) * k;
    // ox and oy are chosen so that the world point (minX - pad, maxZ + pad) lands on the map's top
    // left corner. The clip is on an outer group without a transform because its rectangle is in
    // page pixels; on the inner group it would be scaled along with the marks.
    s << "<defs><clipPath id=\"map\"><rect x=\"" << F(left) << "\" y=\"" << F(top) << "\" width=\"" << F(mapW)
      << "\" height=\"" << F(mapH) << "\"/></clipPath></defs>\n"
      << "<rect x=\"" << F(left) << "\" y=\"" << F(top) << "\" width=\"" << F(mapW) << "\" height=\"" << F(mapH)
      << "\" fill=\"#fafafa\" stroke=\"#9e9e9e\"/>\n"
      << "<g clip-path=\"url(#map)\"><g transform=\"translate(" << F(ox) << " " << F(oy) << ") scale(" << F(k)
      << ")\">\n";
    // The ground first, so that what stands on it is drawn over it.
    for (const Mark& m : marks)
        if (m.legend == "ground") s << m.svg << "\n";
    // The second pass skips the ground drawn by the first, so no mark is written twice.
    for (const Mark& m : marks)
        if (m.legend != "ground") s << m.svg << "\n";
    // Closes the scaled group and the clipped one; from here on, coordinates are page pixels.
    s << "</g></g>\n";
    // Scale bar under the map's left corner.
    const double bar = ScaleBarMetres(std::max(w, h));
    const double by = top + mapH + 30;
    // Two halves, dark then light, together bar * k pixels long: with k 14.3, a 10 m bar is 143
    // pixels. The label is a whole number from 1 m up; shorter bars go through F to keep their
    // decimals.
    s << "<g class=\"scale\"><rect x=\"" << F(left) << "\" y=\"" << F(by - 6) << "\" width=\"" << F(bar * k / 2)
      << "\" height=\"6\" fill=\"#212121\"/><rect x=\"" << F(left + bar * k / 2) << "\" y=\"" << F(by - 6)
      << "\" width=\"" << F(bar * k / 2) << "\" height=\"6\" fill=\"#ffffff\" stroke=\"#212121\"/><text x=\""
      << F(left + bar * k + 10) << "\" y=\"" << F(by) << "\">" << (bar >= 1 ? std::to_string(std::lround(bar)) : F(bar))
      << " m</text></g>\n";
    // The legend of the marks this picture holds.
    s << "<text x=\"" << F(legendX) << "\" y=\"" << F(top + 14) << "\" font-weight=\"bold\">Legend</text>\n";
    double ly = top + 30;
    for (const LegendEntry* e : legend) {
        s << "<g class=\"legend\" transform=\"translate(" << F(legendX) << " " << F(ly) << ")\">" << e->sample
          << "<text x=\"34\" y=\"17\">" << e->text << "</text></g>\n";
        // The step must match the 30 pixels a row used for the page height, or the last rows would
        // run off the page.
        ly += 30;
    }
    s << "</svg>\n";
    return s.str();
}

// Looks only at how the options fit together and touches no file. The order decides which message
// is shown when several apply: --bounds without the map view comes first.
std::string CheckSnapshotOptions(const SnapshotOptions& o) {
    if (!o.bounds.empty() && o.view != "map") return "--bounds frames the map: give --view map";
    if (o.view == "map") {
        if (o.every > 0) return "--every takes pictures of the camera: give --view camera";
        SnapshotBounds bounds;
        // The parsed bounds are dropped here; only the message counts. RunSnapshot parses the text
        // again for its own use.
        if (std::string why = CheckSnapshotBounds(o.bounds, bounds); !why.empty()) return why;
        if (!o.out.ends_with(".svg")) return "--out writes an SVG map: give a FILE.svg";
        return {};
    }
    if (o.every > 0) {
        // With --every, --out names a folder, so a name ending like a picture file is taken for a
        // mistake. The comparison is case sensitive, here and in the other ending checks.
        if (o.out.ends_with(".png") || o.out.ends_with(".svg"))
            return "--every writes a picture per moment into the folder --out, not into one file";
        return {};
    }
    if (!o.out.ends_with(".png")) return "--view camera writes a PNG picture: give a FILE.png";
    return {};
}

namespace {

// The camera's pictures at --at, or every --every seconds up to it (0000.png, 0001.png...).
int CameraPictures(World& world, const SnapshotOptions& o, std::ostream& err) {
    // The writer may be empty, so it is tested before the world is stepped or a folder made.
    const CameraPictureWriter& write = GetCameraPictureWriter();
    if (!write) {
        err << "skirmish snapshot: this program was built without the window front end, which draws the camera\n";
        return 2;
    }
    // One picture. The 1e-9 slack keeps rounding in the summed frame times from costing an extra
    // frame. If a script has already carried the world past --at, no step is taken and the picture
    // shows the present moment.
    if (o.every <= 0) {
        while (world.time() + 1e-9 < o.at) world.Step();
        write(world, o.out);
        err << "camera picture of scene " << o.scene << " at " << F(world.time()) << " s written to " << o.out << "\n";
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    // A folder that already exists is no error for create_directories; the second test makes sure
    // that the path really is a folder.
    if (ec || !std::filesystem::is_directory(o.out)) {
        err << "skirmish snapshot: cannot make the folder " << o.out << "\n";
        return 1;
    }
    int n = 0;
    const double start = world.time();
    for (;; ++n) {
        // Worked out from the start each time rather than by adding up, so rounding errors don't
        // gather over a long run.
        const double due = start + n * o.every;
        // From 0 s with --every 0.5 and --at 2, pictures fall due at 0, 0.5, 1, 1.5 and 2, which
        // makes five. When --at is earlier than the start, the larger of the two is the start, so
        // one picture is still taken.
        if (due > std::max(o.at, start) + 1e-9) break;
        while (world.time() + 1e-9 < due) world.Step();
        char name[32];
        // Four digits keep the files in order by name up to 9999.png; larger numbers simply get
        // longer.
        std::snprintf(name, sizeof name, "%04d.png", n);
        write(world, (std::filesystem::path(o.out) / name).string());
    }
    err << n << " camera pictures of scene " << o.scene << " written to " << o.out << "\n";
    return 0;
}

}  // namespace

// Returns 0 when the picture is written, 1 when the output can't be made, 2 when the camera view
// has no writer, and the script's own result when it doesn't end as Done. A script for another
// scene is reported by throwing ScriptError instead. Messages, including the one for success, go
// to err.
int RunSnapshot(const SessionOptions& so, const SnapshotOptions& o, std::ostream& err) {
    Script script;
    if (!o.script.empty()) script = Script::Load(o.script);
    // The picture is of --scene: a script made to start elsewhere would draw another place.
    if (script.scene >= 0 && script.scene != o.scene)
        throw ScriptError(o.script, script.sceneLine,
                          "the script starts in scene " + std::to_string(script.scene) + ", but --scene is " +
                              std::to_string(o.scene));
    // Opened only after the script's scene has been checked, so a mismatch touches neither the
    // store nor the trace file.
    Session session(so);
    // A level that cannot start leaves the scene without its scenery: say so, or the map looks
    // like a finished level with nothing in it.
    std::vector<std::string> noLevel;
    // Subscribed before Start, since a level may fail to start while the scene is loading. It is
    // declared after the session and noLevel, so it is destroyed before both the world it listens
    // to and the list it fills.
    Subscriptions seen(session.world().observations());
    seen.On<observed::LevelCannotStart>(
        [&](const observed::LevelCannotStart& r) { noLevel.push_back(std::string(r.reason)); });
    session.Start(o.scene);
    World& world = session.world();
    if (!o.script.empty()) {
        std::string why;
        const ScriptResult r = ScriptRunner(world).Run(script, why);
        // A script that didn't finish leaves the world somewhere unplanned, so no picture is drawn
        // and the result becomes the exit code.
        if (r != ScriptResult::Done) {
            err << why << "\n";
            return static_cast<int>(r);
        }
    }
    // Leaves before the stepping below because CameraPictures does its own, stopping at each
    // picture's moment.
    if (o.view == "camera") return CameraPictures(world, o, err);
    while (world.time() + 1e-9 < o.at) world.Step();
    // Started without the menu, a scene whose level manager loads a level's scenery plays only
    // what the scene itself holds.
    if (KDR_Constants::testMode())
        for (KDR_Level_Manager* m : world.FindObjectsOfType<KDR_Level_Manager>())
            if (m->LoadFromResources) {
                // Found from the state of the scene rather than from an observation, and added to
                // the same list so that both causes are reported alike.
                noLevel.push_back(
                    "the scene was started without the menu, and its level manager loads a level's "
                    "scenery only for a level the menu chose; a script from scene 0 that starts a "
                    "level shows it");
                // One such manager is enough: the text would be the same for the next.
                break;
            }
    // Only warnings: the map is still drawn and the exit code doesn't change.
    for (const std::string& why : noLevel)
        err << "skirmish snapshot: warning: scene " << o.scene << " started with no level loaded (" << why
            << "): the map shows the scene without its scenery\n";
    SnapshotBounds bounds;
    // The message is ignored here. Text that CheckSnapshotOptions would refuse leaves bounds at
    // its reset value.
    CheckSnapshotBounds(o.bounds, bounds);
    // A script from the menu may have moved on to a level's scene: name the one drawn.
    const int shown =
        world.Get<SceneManager>().activeSceneIndex() >= 0 ? world.Get<SceneManager>().activeSceneIndex() : o.scene;
    // An empty name leaves out the brackets, so the heading is just "Scene 3", for example.
    const std::string name = world.Get<Content>().sceneName(shown);
    std::ofstream f(o.out, std::ios::binary | std::ios::trunc);
    // A file that couldn't be opened leaves the stream in a failed state, so this one test covers
    // both opening and writing.
    if (!(f << SnapshotSvg(world, bounds,
                           "Scene " + std::to_string(shown) + (name.empty() ? "" : " (" + name + ")")))) {
        err << "skirmish snapshot: cannot write " << o.out << "\n";
        return 1;
    }
    err << "snapshot of scene " << o.scene << " at " << F(world.time()) << " s written to " << o.out << "\n";
    return 0;
}

}  // namespace sk
