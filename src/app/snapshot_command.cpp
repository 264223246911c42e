#include "app/snapshot_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli_extension.h"
#include "app/script.h"
#include "guidance/kdr_arrow_manager.h"
#include "level_flow/kdr_cash_coin.h"
#include "level_flow/kdr_general_check_point.h"
#include "level_flow/kdr_general_finish_point.h"
#include "level_flow/kdr_general_obstacal_prop.h"
#include "platform/engine/world.h"
#include "platform/kits/car/car_controller.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/physics/collider.h"
#include "shooting/kdr_custom_weapon_pick_up.h"
#include "shooting/kdr_npc_ai.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_spawnpoint.h"

namespace sk {

namespace {

struct Mark {
    std::string svg;  // the element, in world units (x, -z)
    float minX, maxX, minZ, maxZ;
};

std::string F(double v) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << v;
    std::string t = s.str();
    return t == "-0.00" ? "0.00" : t;
}

std::string Data(const char* kind, Vector3 p) {
    return std::string(" class=\"") + kind + "\" data-x=\"" + F(p.x) + "\" data-z=\"" + F(p.z) + "\"";
}

Mark Circle(const char* kind, Vector3 p, float r, const std::string& style, const std::string& extra = "") {
    return {"<circle" + Data(kind, p) + extra + " cx=\"" + F(p.x) + "\" cy=\"" + F(-p.z) + "\" r=\"" + F(r) + "\" " +
                style + "/>",
            p.x - r, p.x + r, p.z - r, p.z + r};
}

void AddCollider(std::vector<Mark>& marks, Collider& c) {
    const Transform& t = c.transform();
    const ShapeDesc s = c.WorldShape(t.lossyScale());
    const Vector3 centre = t.position() + t.rotation() * s.center;
    const std::string style =
        c.isTrigger ? "fill=\"none\" stroke=\"#7b1fa2\" stroke-width=\"0.15\" stroke-dasharray=\"0.6 0.4\""
                    : "fill=\"#9e9e9e\" fill-opacity=\"0.8\" stroke=\"#424242\" stroke-width=\"0.1\"";
    const char* kind = c.isTrigger ? "trigger" : "wall";
    if (s.kind == ShapeKind::Box) {
        // The box's footprint, turned by its yaw.
        const float yaw = t.eulerAngles().y;
        const float hx = s.halfExtents.x, hz = s.halfExtents.z;
        const float r = std::sqrt(hx * hx + hz * hz);
        std::string extra =
            " data-w=\"" + F(2 * hx) + "\" data-d=\"" + F(2 * hz) + "\" data-name=\"" + c.gameObject().name + "\"";
        marks.push_back({"<rect" + Data(kind, centre) + extra + " x=\"" + F(centre.x - hx) + "\" y=\"" +
                             F(-centre.z - hz) + "\" width=\"" + F(2 * hx) + "\" height=\"" + F(2 * hz) +
                             "\" transform=\"rotate(" + F(yaw) + " " + F(centre.x) + " " + F(-centre.z) + ")\" " +
                             style + "/>",
                         centre.x - r, centre.x + r, centre.z - r, centre.z + r});
    } else if (s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule) {
        float r = s.radius;
        if (s.kind == ShapeKind::Capsule && s.axis != 1) r += s.halfSegment;
        marks.push_back(Circle(kind, centre, r, style, " data-name=\"" + c.gameObject().name + "\""));
    }
}

}  // namespace

std::string SnapshotSvg(World& world) {
    std::vector<Mark> marks;
    for (Collider* c : world.FindObjectsOfType<Collider>())
        // Spawn points, the player and enemies are drawn as what they are, not as their volumes.
        if (!c->gameObject().GetComponent<KDR_Spawnpoint>() && !c->gameObject().GetComponent<PlayerController>() &&
            !c->gameObject().GetComponent<KDR_NPC_AI>())
            AddCollider(marks, *c);
    for (KDR_Sensore* s : world.FindObjectsOfType<KDR_Sensore>()) {
        const Vector3 p = s->transform().position();
        const std::string ring = "fill=\"none\" stroke=\"#0288d1\" stroke-width=\"0.2\" stroke-opacity=\"0.7\"";
        marks.push_back(Circle("sensor-outer", p, s->OuterRadious, ring, " data-r=\"" + F(s->OuterRadious) + "\""));
        marks.push_back(Circle("sensor-inner", p, s->InerRadious, ring + " stroke-dasharray=\"1 0.5\"",
                               " data-r=\"" + F(s->InerRadious) + "\""));
    }
    for (KDR_Spawnpoint* sp : world.FindObjectsOfType<KDR_Spawnpoint>(true)) {
        const bool available = sp->IsPawnPointAvailable();
        marks.push_back(Circle(available ? "spawn available" : "spawn", sp->transform().position(), 0.8f,
                               available ? "fill=\"#43a047\" stroke=\"#1b5e20\" stroke-width=\"0.15\""
                                         : "fill=\"#ffffff\" stroke=\"#757575\" stroke-width=\"0.15\"",
                               " data-name=\"" + sp->gameObject().name + "\""));
    }
    for (KDR_CustomWeaponPickUp* p : world.FindObjectsOfType<KDR_CustomWeaponPickUp>())
        marks.push_back(Circle("pickup", p->transform().position(), 0.6f,
                               "fill=\"#fdd835\" stroke=\"#f57f17\" stroke-width=\"0.15\""));
    for (KDR_NPC_AI* e : world.FindObjectsOfType<KDR_NPC_AI>()) {
        const Vector3 p = e->transform().position();
        const auto* d = e->gameObject().GetComponent<CharacterDamage>();
        const float hp = d ? d->hitPoints : 0;
        Mark m = Circle("enemy", p, 0.9f, "fill=\"#e53935\" stroke=\"#b71c1c\" stroke-width=\"0.15\"",
                        " data-hp=\"" + F(hp) + "\"");
        m.svg += "<text x=\"" + F(p.x + 1.1) + "\" y=\"" + F(-p.z + 0.4) + "\" font-size=\"1.2\" fill=\"#b71c1c\">" +
                 std::to_string(static_cast<int>(std::lround(hp))) + "</text>";
        marks.push_back(m);
    }
    for (PlayerController* pc : world.FindObjectsOfType<PlayerController>()) {
        const Transform& t = pc->transform();
        const Vector3 p = t.position();
        Vector3 f = t.forward();
        f.y = 0;
        const float len = std::sqrt(f.x * f.x + f.z * f.z);
        if (len > 1e-4f) f = {f.x / len, 0, f.z / len};
        Mark m = Circle("player", p, 1.0f, "fill=\"#1e88e5\" stroke=\"#0d47a1\" stroke-width=\"0.2\"",
                        " data-hp=\"" + F(pc->hitPoints) + "\" data-fx=\"" + F(f.x) + "\" data-fz=\"" + F(f.z) + "\"");
        m.svg += "<line class=\"view\" x1=\"" + F(p.x) + "\" y1=\"" + F(-p.z) + "\" x2=\"" + F(p.x + 4 * f.x) +
                 "\" y2=\"" + F(-(p.z + 4 * f.z)) + "\" stroke=\"#0d47a1\" stroke-width=\"0.3\"/>";
        marks.push_back(m);
    }
    // Driving scenes.
    for (KDR_General_CheckPoint* c : world.FindObjectsOfType<KDR_General_CheckPoint>(true))
        marks.push_back(Circle("checkpoint", c->transform().position(), 1.5f,
                               "fill=\"none\" stroke=\"#00897b\" stroke-width=\"0.4\""));
    for (KDR_CashCoin* c : world.FindObjectsOfType<KDR_CashCoin>())
        marks.push_back(Circle("coin", c->transform().position(), 0.5f,
                               "fill=\"#ffca28\" stroke=\"#ff8f00\" stroke-width=\"0.1\""));
    for (KDR_General_Obstacal_Prop* o : world.FindObjectsOfType<KDR_General_Obstacal_Prop>())
        marks.push_back(Circle("obstacle", o->transform().position(), 0.6f,
                               "fill=\"#ff7043\" stroke=\"#bf360c\" stroke-width=\"0.1\""));
    for (KDR_General_FinishPoint* f : world.FindObjectsOfType<KDR_General_FinishPoint>(true))
        marks.push_back(Circle("finish", f->transform().position(), 2.0f,
                               "fill=\"none\" stroke=\"#212121\" stroke-width=\"0.5\" stroke-dasharray=\"0.5 0.5\""));
    for (KDR_ArrowManager* a : world.FindObjectsOfType<KDR_ArrowManager>()) {
        std::string points;
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const auto& wp : a->AllRenderesOnGround) {
            if (!wp) continue;
            const Vector3 p = wp->transform().position();
            points += F(p.x) + "," + F(-p.z) + " ";
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z),
            maxZ = std::max(maxZ, p.z);
        }
        if (!points.empty())
            marks.push_back(
                {"<polyline class=\"path\" points=\"" + points +
                     "\" fill=\"none\" stroke=\"#ab47bc\" stroke-width=\"0.4\" stroke-dasharray=\"1.5 0.8\"/>",
                 minX, maxX, minZ, maxZ});
    }
    for (CarController* c : world.FindObjectsOfType<CarController>())
        marks.push_back(Circle("car", c->transform().position(), 1.3f,
                               "fill=\"#3949ab\" stroke=\"#1a237e\" stroke-width=\"0.2\"",
                               " data-speed=\"" + F(c->speed()) + "\""));

    float minX = -10, maxX = 10, minZ = -10, maxZ = 10;
    if (!marks.empty()) {
        minX = minZ = 1e9f;
        maxX = maxZ = -1e9f;
        for (const Mark& m : marks) {
            minX = std::min(minX, m.minX), maxX = std::max(maxX, m.maxX);
            minZ = std::min(minZ, m.minZ), maxZ = std::max(maxZ, m.maxZ);
        }
    }
    const float pad = 3;
    const float w = maxX - minX + 2 * pad, h = maxZ - minZ + 2 * pad;
    const float scale = 900.0f / std::max(w, h);
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << F(w * scale) << "\" height=\"" << F(h * scale)
      << "\" viewBox=\"" << F(minX - pad) << " " << F(-maxZ - pad) << " " << F(w) << " " << F(h)
      << "\" font-family=\"sans-serif\">\n"
      << "<rect x=\"" << F(minX - pad) << "\" y=\"" << F(-maxZ - pad) << "\" width=\"" << F(w) << "\" height=\"" << F(h)
      << "\" fill=\"#fafafa\"/>\n"
      << "<text x=\"" << F(minX - pad + 0.5) << "\" y=\"" << F(-maxZ - pad + 1.5) << "\" font-size=\"1.2\">frame "
      << world.frame() << ", " << F(world.time()) << " s of game time; north (+z) is up</text>\n";
    for (const Mark& m : marks) s << m.svg << "\n";
    s << "</svg>\n";
    return s.str();
}

std::string CheckSnapshotOptions(const SnapshotOptions& o) {
    if (o.view == "map") {
        if (o.every > 0) return "--every takes pictures of the camera: give --view camera";
        if (!o.out.ends_with(".svg")) return "--out writes an SVG map: give a FILE.svg";
        return {};
    }
    if (o.every > 0) {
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
    const CameraPictureWriter& write = GetCameraPictureWriter();
    if (!write) {
        err << "skirmish snapshot: this program was built without the window front end, which draws the camera\n";
        return 2;
    }
    if (o.every <= 0) {
        while (world.time() + 1e-9 < o.at) world.Step();
        write(world, o.out);
        err << "camera picture of scene " << o.scene << " at " << F(world.time()) << " s written to " << o.out << "\n";
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec || !std::filesystem::is_directory(o.out)) {
        err << "skirmish snapshot: cannot make the folder " << o.out << "\n";
        return 1;
    }
    int n = 0;
    const double start = world.time();
    for (;; ++n) {
        const double due = start + n * o.every;
        if (due > std::max(o.at, start) + 1e-9) break;
        while (world.time() + 1e-9 < due) world.Step();
        char name[32];
        std::snprintf(name, sizeof name, "%04d.png", n);
        write(world, (std::filesystem::path(o.out) / name).string());
    }
    err << n << " camera pictures of scene " << o.scene << " written to " << o.out << "\n";
    return 0;
}

}  // namespace

int RunSnapshot(const SessionOptions& so, const SnapshotOptions& o, std::ostream& err) {
    Script script;
    if (!o.script.empty()) script = Script::Load(o.script);
    // The picture is of --scene: a script made to start elsewhere would draw another place.
    if (script.scene >= 0 && script.scene != o.scene)
        throw ScriptError(o.script, script.sceneLine,
                          "the script starts in scene " + std::to_string(script.scene) + ", but --scene is " +
                              std::to_string(o.scene));
    Session session(so);
    session.Start(o.scene);
    World& world = session.world();
    if (!o.script.empty()) {
        std::string why;
        const ScriptResult r = ScriptRunner(world).Run(script, why);
        if (r != ScriptResult::Done) {
            err << why << "\n";
            return static_cast<int>(r);
        }
    }
    if (o.view == "camera") return CameraPictures(world, o, err);
    while (world.time() + 1e-9 < o.at) world.Step();
    std::ofstream f(o.out, std::ios::binary | std::ios::trunc);
    if (!(f << SnapshotSvg(world))) {
        err << "skirmish snapshot: cannot write " << o.out << "\n";
        return 1;
    }
    err << "snapshot of scene " << o.scene << " at " << F(world.time()) << " s written to " << o.out << "\n";
    return 0;
}

}  // namespace sk
