/*
 * Gives the tests one record to compare against: each callback appends an entry such as
 * "Ball.collide(Floor)", and tests read ContactLog whole or count one entry with Logged. The log
 * outlives any single world, so the PhysicsTest constructor clears it and registers the probe
 * before a scene is built.
 */
#pragma once
// A behaviour that logs the physics calls it receives, in order, across all probes.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/reflect/type_registry.h"

namespace sk::test {

inline std::vector<std::string>& ContactLog() {
    // A static local of an inline function is one object for the whole program, so every test file
    // shares this log.
    static std::vector<std::string> log;
    return log;
}

inline int Logged(const std::string& entry) {
    return static_cast<int>(std::count(ContactLog().begin(), ContactLog().end(), entry));
}

class ContactProbe : public Behaviour {
public:
    bool destroyOtherOnEnter = false;
    bool destroySelfOnEnter = false;
    // Holds copies, so a test can still read normals and velocities after the callback has
    // returned.
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& o) override {
        Note("enter", o);
        // The entry is written first, while both names are certainly still there to read.
        if (destroyOtherOnEnter) Destroy(&o.gameObject());
        if (destroySelfOnEnter) Destroy(&gameObject());
    }
    void OnTriggerStay(Collider& o) override { Note("stay", o); }
    void OnTriggerExit(Collider& o) override { Note("exit", o); }
    void OnCollisionEnter(Collision& c) override {
        Note("collide", *c.collider);
        collisions.push_back(c);
    }
    void OnPointerDown() override { ContactLog().push_back(name() + ".down"); }
    void OnPointerUp() override { ContactLog().push_back(name() + ".up"); }

    static void Describe(TypeBuilder<ContactProbe>& t) {
        t.Field("destroyOtherOnEnter", &ContactProbe::destroyOtherOnEnter)
            .Field("destroySelfOnEnter", &ContactProbe::destroySelfOnEnter);
    }

private:
    void Note(const char* kind, Collider& o) { ContactLog().push_back(name() + "." + kind + "(" + o.name() + ")"); }
};

inline void RegisterContactProbe(TypeRegistry& r) {
    if (!r.Find("ContactProbe")) r.Component<ContactProbe>("ContactProbe");
}

}  // namespace sk::test
