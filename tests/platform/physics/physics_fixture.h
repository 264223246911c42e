#pragma once
// A world whose every frame is exactly one fixed step, so step counts read as frame counts.
#include <gtest/gtest.h>

#include "contact_probe.h"
#include "platform/physics/physics_world.h"
#include "test_world.h"

namespace sk::test {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        RegisterContactProbe(w.world.registry());
        ContactLog().clear();
    }

    GameObject* Obj(const std::string& path) { return w.world.FindByPath(path); }
    void Steps(int n) { w.Frames(n); }

    TestWorld w{WorldConfig{.frameDuration = 0.02}};
    PhysicsWorld& physics = w.world.Get<PhysicsWorld>();
};

}  // namespace sk::test
