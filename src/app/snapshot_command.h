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
};

// Why these options cannot make a picture, or empty.
std::string CheckSnapshotOptions(const SnapshotOptions& o);

// The map of what the world holds now: colliders (walls solid, triggers dashed), spawn points
// (available ones filled), the player and where it looks, enemies with their hit points,
// pickups, the sensor's rings, and for driving scenes checkpoints, coins, obstacles, the finish,
// the car and the arrow path. Every mark carries its world x and z as data attributes.
std::string SnapshotSvg(World& world);

int RunSnapshot(const SessionOptions& session, const SnapshotOptions& options, std::ostream& err);

}  // namespace sk
