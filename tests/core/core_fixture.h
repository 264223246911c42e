#pragma once
// Shared by the core tests: a fresh world and the globals of a new run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/kdr_constants.h"
#include "test_world.h"

namespace sk::test {

class CoreTest : public ::testing::Test {
protected:
    // "KEY=value" of every store write so far, in order.
    std::vector<std::string> StoreWrites() const {
        std::vector<std::string> out;
        for (auto& l : w.Trace("store")) out.push_back(l["key"].get<std::string>() + "=" + l["value"].dump());
        return out;
    }

    TestWorld w;
};

}  // namespace sk::test
