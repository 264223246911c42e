#pragma once
// Static sphere colliders for the sensor benchmarks.
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/physics/sphere_collider.h"

namespace bench {

// n spheres of radius 1 on layer 9, scattered uniformly over a square of side 2 × halfSide
// around the origin, always the same ones.
inline void Scatter(sk::World& world, int n, float halfSide) {
    sk::RandomGenerator rng(1234);
    for (int i = 0; i < n; ++i) {
        sk::GameObject* go = world.CreateObject("Target");
        go->layer = 9;
        go->transform().set_localPosition({rng.Range(-halfSide, halfSide), 0, rng.Range(-halfSide, halfSide)});
        go->AddComponent<sk::SphereCollider>()->radius = 1;
    }
}

}  // namespace bench
