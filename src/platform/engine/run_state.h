#pragma once
// The values that live for one run of the game, in blocks the world owns: each subsystem
// declares one struct of them beside its types (its default member values are the run's
// starting values), and World::Run<Block>() is this world's one of that struct. A new run
// (World::BeginRun) value-initialises every block, so two worlds in one process share none.
#include <cstddef>

namespace sk {

class RunStateBlock {
public:
    virtual ~RunStateBlock() = default;
    virtual void Reset() = 0;
};

template <class Block>
class RunStateOf final : public RunStateBlock {
public:
    Block value{};
    void Reset() override { value = Block{}; }
};

}  // namespace sk
