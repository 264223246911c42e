#pragma once
// Shared by the wave, sensor, enemy and pickup tests: a fresh world with the globals of a new run
// and small builders for the scene objects these behaviours need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "core/kdr_event_manager.h"
#include "test_world.h"

namespace sk::test {

// Spawn points and the walls that hide them sit on these layers; the player is on 11.
constexpr int kSpawnLayer = 9;
constexpr int kWallLayer = 10;
constexpr int kOtherLayer = 12;

inline std::string WaveLevel(int total, int allowed, float delay) {
    return R"({"SigleWaveSettings": {"TotalNumberOfEnemiesToSpawn": )" + std::to_string(total) +
           R"(, "NumberOfActiveEnemiesAtTheTime": )" + std::to_string(allowed) + R"(, "timeDelayBetweenSpawning": )" +
           std::to_string(delay) + "}}";
}

inline std::string SpawnPointAt(const std::string& name, float x, float z = 0) {
    return R"({"name": ")" + name + R"(", "layer": 9, "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) +
           R"(], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "KDR_Spawnpoint"}]})";
}

class WaveTest : public ::testing::Test {
protected:
    void SetUp() override { w.Build(R"({"name": "Events", "components": [{"type": "KDR_EventManager"}]})"); }

    void Raise(const std::string& name) { KDR_EventManager::TriggerEvent(name); }

    // Scaled times at which an event was raised.
    std::vector<double> TimesOf(const std::string& name) const {
        std::vector<double> out;
        for (auto& e : w.Trace("event"))
            if (e["name"] == name) out.push_back(e["t"].get<double>());
        return out;
    }
    // The engine log lines, exactly as written.
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> out;
        for (auto& l : w.world.logLines()) out.push_back(l.text);
        return out;
    }

    TestWorld w;
};

}  // namespace sk::test
