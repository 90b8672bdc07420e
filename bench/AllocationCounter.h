/*
 * Replaces the program's allocation functions with versions that bump one process-wide counter and
 * forward to glibc, and offers the means to read it. A benchmark either takes the difference of
 * two AllocationCount readings around its work or lets AllocationTally do that per call and
 * average the result. The counter only rises: releases do not lower it, so a difference is the
 * number of requests made, not the memory still held.
 */
#pragma once

// Counts every heap allocation of the benchmark program: malloc, calloc, realloc, the aligned
// family and every operator new (plain, nothrow, aligned), each call once: the operators go
// straight to glibc, not through the counted malloc. Include it in exactly one source file of a
// program (it defines the allocation functions).
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
// glibc's own entry points. The replacements below must forward to these, because calling malloc
// from inside malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace bench {

inline std::atomic<long> g_allocations{0};

inline void CountAllocation() {
    // Relaxed order is enough: no increment is lost between threads, and no other data is
    // published through the counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
// The total covers all threads, so a difference of two readings includes what other threads
// allocated in between.
inline long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Turns glibc's null into the exception that the throwing forms of operator new must raise.
inline void* Checked(void* pointer) {
    if (!pointer) throw std::bad_alloc();
    return pointer;
}
// operator new must return a non-null pointer even for size 0, and malloc(0) may return null.
// NonZero(0) is 1, NonZero(24) stays 24.
inline std::size_t NonZero(std::size_t size) {
    return size ? size : 1;
}

}  // namespace bench

extern "C" {
void* malloc(std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_calloc(count, size);
}
// Counts one per call, whether the block grows in place, moves or shrinks.
void* realloc(void* pointer, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_memalign(alignment, size);
}
void* valloc(std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_pvalloc(size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    bench::CountAllocation();
    void* pointer = __libc_memalign(alignment, size);
    // The error is the return value, as POSIX has it, and *out is left untouched.
    if (!pointer) return ENOMEM;
    *out = pointer;
    return 0;
}
}

// The replaced operators pair glibc's allocation with free themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Counted before the attempt, so a request that fails and throws is in the total as well.
    bench::CountAllocation();
    return bench::Checked(__libc_malloc(bench::NonZero(size)));
}
void* operator new[](std::size_t size) {
    bench::CountAllocation();
    return bench::Checked(__libc_malloc(bench::NonZero(size)));
}
// No Checked here: an exception leaving a noexcept function would terminate the program, so null
// goes back to the caller.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::CountAllocation();
    return __libc_malloc(bench::NonZero(size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    bench::CountAllocation();
    return __libc_malloc(bench::NonZero(size));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    bench::CountAllocation();
    return bench::Checked(__libc_memalign(static_cast<std::size_t>(alignment), bench::NonZero(size)));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    bench::CountAllocation();
    return bench::Checked(__libc_memalign(static_cast<std::size_t>(alignment), bench::NonZero(size)));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    bench::CountAllocation();
    return __libc_memalign(static_cast<std::size_t>(alignment), bench::NonZero(size));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    bench::CountAllocation();
    return __libc_memalign(static_cast<std::size_t>(alignment), bench::NonZero(size));
}

// All forms of delete can end in the same free, since glibc releases blocks from malloc and
// memalign alike; size and alignment are not needed.
void operator delete(void* pointer) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
// The nothrow forms of delete are called by the language itself, when a constructor throws inside
// a new (std::nothrow) expression.
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(pointer);
}

#pragma GCC diagnostic pop

namespace bench {

// Sums the allocations made inside the calls it measures (the frames, not the benchmark loop).
class AllocationTally {
public:
    // Takes the callable as a template parameter, so no wrapper object is built that might
    // allocate and disturb the count. With readings of 1000 before and 1003 after, it adds 3
    // allocations and 1 call. If the call throws, neither total changes.
    template <typename F>
    void Measure(F&& call) {
        const long before = AllocationCount();
        call();
        _allocations += AllocationCount() - before;
        ++_calls;
    }
    // The mean over all measured calls: 3 allocations in 2 calls give 1.5. Without a call it is
    // 0.0, which avoids a division by zero.
    double PerCall() const {
        return _calls ? static_cast<double>(_allocations) / static_cast<double>(_calls) : 0.0;
    }

private:
    long _allocations = 0;
    long _calls = 0;
};

}  // namespace bench
