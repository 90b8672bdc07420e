/*
 * Puts counting wrappers in front of glibc's allocator by defining the C allocation functions and
 * the C++ operators in the program itself. Each allocating wrapper adds one to a shared counter
 * and then calls a __libc_ entry point directly, so a new expression does not pass through the
 * counted malloc and count twice. Releases go to the ordinary free and leave the counter alone.
 */
#pragma once

// Counts every heap allocation of the process (malloc, calloc, realloc, the aligned family and
// every operator new) in g_allocations. Include it in exactly one file of a benchmark program.
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<long> g_allocations{0};
inline void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(size_t a, size_t b) {
    Count();
    return __libc_calloc(a, b);
}
void* realloc(void* p, size_t n) {
    Count();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    Count();
    void* p = __libc_memalign(alignment, n);
    // Failure is reported through the return value, and *out keeps its old value.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

// The replaced operators pair glibc's malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// A zero size becomes one byte: operator new must return a non-null pointer even then, while
// malloc(0) may return null, which would look like exhausted memory.
void* Allocate(std::size_t size) {
    Count();
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    if (void* p = __libc_memalign(static_cast<size_t>(alignment), size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Does not go through Allocate, whose bad_alloc would end the program on leaving a noexcept
// function; null is the failure result here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// glibc's free also takes blocks from memalign, so the alignment is not needed.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
