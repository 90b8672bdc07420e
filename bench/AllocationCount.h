// Heap allocations of the measuring thread, counted over every allocation function while
// `t_counting` is set (the software rasteriser's own threads allocate as they please). Include
// it in one source file of a benchmark program: it replaces the allocator's entry points.
#pragma once

#include <atomic>
#include <cstddef>

namespace alloc_count {
inline thread_local bool t_counting = false;
inline std::atomic<long> g_allocations{0};
inline void Count() {
    if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
// Allocations made by `work`.
template <typename F>
long Counted(F&& work) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    t_counting = true;
    work();
    t_counting = false;
    return g_allocations.load(std::memory_order_relaxed) - before;
}
}  // namespace alloc_count

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);

void* malloc(size_t size) {
    alloc_count::Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    alloc_count::Count();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
    alloc_count::Count();
    return __libc_realloc(pointer, size);
}
void* memalign(size_t alignment, size_t size) {
    alloc_count::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    alloc_count::Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    alloc_count::Count();
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : 12;  // ENOMEM
}
void free(void* pointer) {
    __libc_free(pointer);
}
}
