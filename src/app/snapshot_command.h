#pragma once
// `skirmish snapshot`: a top-down map of a scene at a moment of a run, as an SVG picture.
#include <iosfwd>
#include <string>

#include "app/session.h"

namespace sk {

class World;

struct SnapshotOptions {
    int scene = 1;
    double at = 0;       // game seconds to run before drawing
    std::string script;  // run first, if given
    std::string out;     // FILE.svg
};

// The map of what the world holds now: colliders (walls solid, triggers dashed), spawn points
// (available ones filled), the player and where it looks, enemies with their hit points,
// pickups, the sensor's rings, and for driving scenes checkpoints, coins, obstacles, the finish,
// the car and the arrow path. Every mark carries its world x and z as data attributes.
std::string SnapshotSvg(World& world);

int RunSnapshot(const SessionOptions& session, const SnapshotOptions& options, std::ostream& err);

}  // namespace sk
