#pragma once
// A behaviour that records the calls UI bindings make to it, for the UI tests.
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk::test {

class UiProbe : public Behaviour {
public:
    int clicks = 0;
    std::vector<bool> bools;
    std::vector<float> floats;

    void Click() { ++clicks; }
    void Bool(bool v) { bools.push_back(v); }
    void Float(float v) { floats.push_back(v); }

    static void Describe(TypeBuilder<UiProbe>& t) {
        t.Op("Click", &UiProbe::Click).Op("Bool", &UiProbe::Bool).Op("Float", &UiProbe::Float);
    }
};

inline void RegisterUiProbe(TypeRegistry& r) {
    if (!r.Find("UiProbe")) r.Component<UiProbe>("UiProbe");
}

}  // namespace sk::test
