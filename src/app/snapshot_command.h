#pragma once
// `skirmish snapshot`: a scene at a moment of a run, as a top-down SVG map or as the PNG picture
// the player's camera sees (drawn by the window front end, through the program's picture hook).
#include <iosfwd>
#include <string>

#include "app/session.h"

namespace sk {

class World;

struct SnapshotOptions {
    int scene = 1;
    double at = 0;             // game seconds to run before drawing
    std::string script;        // run first, if given
    std::string out;           // FILE.svg, FILE.png, or a folder for --every
    std::string view = "map";  // map or camera
    double every = 0;          // camera only: a picture every this many game seconds, 0: one
    std::string bounds;        // map only: fit (what matters), all, or X1,Z1,X2,Z2 in metres
};

// What the map shows: fitted to what matters (not the ground), everything, or given corners.
struct SnapshotBounds {
    bool all = false;
    bool given = false;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// Reads --bounds; why it cannot be read, or empty.
std::string CheckSnapshotBounds(const std::string& bounds, SnapshotBounds& out);

// Why these options cannot make a picture, or empty.
std::string CheckSnapshotOptions(const SnapshotOptions& o);

// The map of what the world holds now: colliders (walls solid, triggers dashed), spawn points
// (available ones filled), the player and where it looks, enemies with their hit points,
// pickups, the sensor's rings, and for driving scenes checkpoints, coins, obstacles, the finish,
// the car and its heading, and the arrow path; a legend of the marks shown and a scale bar in
// metres. Every mark carries its world x and z as data attributes and its object's name and path
// as a tooltip. `heading` names the scene in the title.
std::string SnapshotSvg(World& world, const SnapshotBounds& bounds = {}, const std::string& heading = "");

int RunSnapshot(const SessionOptions& session, const SnapshotOptions& options, std::ostream& err);

}  // namespace sk
