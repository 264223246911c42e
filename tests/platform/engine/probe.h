/*
 * Gives the engine tests one ordered list of strings to which the lifecycle overrides append
 * "label.Method", so call order can be compared across several objects. A world's registry needs
 * RegisterProbes before a scene can name these types.
 */
#pragma once
// A behaviour that records its lifecycle calls, for the engine tests.
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk::test {

// A static local in an inline function is one object for the whole program, so test sources that
// include this header share the list. It keeps growing until a test clears it.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Behaviour {
public:
    std::string label;
    Ref<GameObject> other;
    Ref<Probe> peer;
    int counter = 0;

    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
    void Bump() { ++counter; }
    void Add(int n) { counter += n; }

    // These names are the JSON keys that scenes use to fill the members, so renaming one breaks
    // the scenes that set it.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label)
            .Field("other", &Probe::other)
            .Field("peer", &Probe::peer)
            .Field("counter", &Probe::counter)
            .Op("Bump", &Probe::Bump)
            .Op("Add", &Probe::Add);
    }
};

// Only Update, so the frame loop's per-type dispatch can be seen.
class Quiet : public Behaviour {};

// The lookups make a second call on the same registry do nothing.
inline void RegisterProbes(TypeRegistry& r) {
    if (!r.Find("Probe")) r.Component<Probe>("Probe");
    if (!r.Find("Quiet")) r.Component<Quiet>("Quiet");
}

}  // namespace sk::test
