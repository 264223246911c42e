#pragma once
// Where the window reads the process's heap allocation count from, when the program it runs in
// counts them (the benchmark's build of the program does; the ordinary one does not, and then
// no allocations are reported).
namespace sk {

using AllocationCount = long long (*)();
// Every thread's allocations so far; the calling thread's; and the calling thread's made from
// the program's own code (not from inside a library such as the GL driver).
struct AllocationCounters {
    AllocationCount all = nullptr;
    AllocationCount thread = nullptr;
    AllocationCount ours = nullptr;
};
inline AllocationCounters g_allocationCounters;

}  // namespace sk
