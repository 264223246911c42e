// The program with every heap allocation counted (malloc, calloc, realloc, aligned allocation and
// operator new, in our code and in every library loaded: Mesa, SDL, X11, the C++ library), so
// `skirmish_counted window --stats FILE` reports the allocations of each drawn frame. The
// operator new calls made from the program's own code (the game, the engine, the window; the
// standard containers it instantiates included) are counted apart as well, so a frame's
// allocations split into ours and the libraries' (Mesa allocates inside the GL calls).
#include <cstdlib>
#include <new>

#include "../alloc_counter.h"
#include "app/cli.h"
#include "frontend/allocation_probe.h"
#include "frontend/frontend_commands.h"

extern "C" char __executable_start;
extern "C" char etext;

namespace {

thread_local long long t_ours = 0;
long long OurAllocations() { return t_ours; }

void Note(const void* caller) {
    if (caller >= &__executable_start && caller < &etext) ++t_ours;
}

[[gnu::always_inline]] inline void* New(std::size_t n, const void* caller) {
    Note(caller);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::always_inline]] inline void* NewAligned(std::size_t n, std::align_val_t a, const void* caller) {
    Note(caller);
    void* p = nullptr;
    if (posix_memalign(&p, std::max(static_cast<std::size_t>(a), sizeof(void*)), n ? n : 1) == 0) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return New(n, __builtin_return_address(0)); }
void* operator new[](std::size_t n) { return New(n, __builtin_return_address(0)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    Note(__builtin_return_address(0));
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    Note(__builtin_return_address(0));
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return NewAligned(n, a, __builtin_return_address(0)); }
void* operator new[](std::size_t n, std::align_val_t a) { return NewAligned(n, a, __builtin_return_address(0)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    sk::g_allocationCounters = {&bench::Allocations, &bench::ThreadAllocations, &OurAllocations};
    sk::InstallFrontend();
    return sk::RunCli(argc, argv);
}
