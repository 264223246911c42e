#pragma once
// A target for the kits' bindings: records each call, its object argument and the sensor
// reporting at the time.
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/kits/sensor/range_sensor.h"
#include "platform/reflect/type_registry.h"

namespace sk::test {

class KitProbe : public Behaviour {
public:
    struct Call {
        std::string op;
        std::string object;  // the argument's name, "" for none or a destroyed object
        const RangeSensor* reporter;
        long long frame;
    };
    std::vector<Call> calls;

    void Hit() { Note("Hit", nullptr); }
    void Found(GameObject* go) { Note("Found", go); }
    void Lost(GameObject* go) { Note("Lost", go); }

    int Count(const std::string& op) const {
        int n = 0;
        for (auto& c : calls) n += c.op == op;
        return n;
    }

    static void Describe(TypeBuilder<KitProbe>& t) {
        t.Op("Hit", &KitProbe::Hit).Op("Found", &KitProbe::Found).Op("Lost", &KitProbe::Lost);
    }

private:
    void Note(const char* op, GameObject* go) {
        calls.push_back({op, go ? go->name : "", RangeSensor::reporting(), World::Current().frame()});
    }
};

inline void RegisterKitProbe(TypeRegistry& r) {
    if (!r.Find("KitProbe")) r.Component<KitProbe>("KitProbe");
}

}  // namespace sk::test
