#pragma once
// Counts every heap allocation of a benchmark binary, whoever makes it: the C allocation calls
// (malloc, calloc, realloc, posix_memalign, aligned_alloc, memalign, valloc) are defined here, so
// they take the place of the C library's for the program and every shared library it loads
// (Bullet, SQLite and the C++ library's operator new and aligned new included), and pass on to the
// C library's own entry points. Include in exactly one file per binary.
// Other files of the binary read the counts through bench/alloc_count.h.
#include <cerrno>
#include <cstddef>

#include "alloc_count.h"

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);

inline void CountAllocation() {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++bench::t_allocations;
}

void* malloc(std::size_t n) {
    CountAllocation();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    CountAllocation();
    return __libc_calloc(count, n);
}
// Growing or moving a block is an allocation; shrinking to zero frees.
void* realloc(void* p, std::size_t n) {
    if (n != 0) CountAllocation();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
    CountAllocation();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    CountAllocation();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    CountAllocation();
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t n) {
    CountAllocation();
    return __libc_valloc(n);
}
}
