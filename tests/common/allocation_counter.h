// SPDX-License-Identifier: MIT
// Counts every allocation through operator new, so a test or a benchmark can
// tell whether a path allocates at all. It replaces the global operators:
// include it in exactly one file of a program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_counter {
inline std::size_t allocations = 0;
}

void* operator new(std::size_t size)
{
    ++allocation_counter::allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// GCC pairs the free below with the operator new it replaces and warns,
// though this operator new is the one that called malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop
