/*
 * Hands out memory for routine frames in steps of 64 bytes and keeps released blocks in singly
 * linked lists, one per size class. Allocate pops the newest block or asks the heap; Release
 * pushes the block back until its class is full. One mutex guards the lists and the counters.
 */
#include "platform/core/RoutineFramePool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HM_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define HM_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define HM_POISON(address, size) ((void)(address), (void)(size))
#define HM_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine {

std::mutex RoutineFramePool::_mutex;
std::array<RoutineFramePool::SizeClass, RoutineFramePool::ClassCount> RoutineFramePool::_classes;
RoutineFramePool::Statistics RoutineFramePool::_stats;

void* RoutineFramePool::Allocate(size_t size) {
    // Rounds up: 100 bytes gives index 1, a block of 128. Size 0 wraps to a huge index and so
    // takes the heap path, as does 4097.
    const size_t index = ClassOf(size);
    if (index >= ClassCount) return ::operator new(size);
    {
        std::lock_guard lock(_mutex);
        SizeClass& sizeClass = _classes[index];
        if (FreeFrame* frame = sizeClass.head) {
            const size_t bytes = (index + 1) * Granule;
            HM_UNPOISON(frame, bytes);
            sizeClass.head = frame->next;
            --sizeClass.waiting;
            --_stats.waiting;
            ++_stats.reused;
            return frame;
        }
        ++_stats.fromHeap;
    }
    // The whole class size, so any frame of the class fits in it later.
    return ::operator new((index + 1) * Granule);
}

// The size must match the one given to Allocate, since it alone tells which list the block belongs
// to.
void RoutineFramePool::Release(void* frame, size_t size) {
    const size_t index = ClassOf(size);
    if (index >= ClassCount) {
        ::operator delete(frame);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        SizeClass& sizeClass = _classes[index];
        // A block beyond the cap skips the list and is deleted after the lock is released.
        if (sizeClass.waiting < MaxWaitingPerClass) {
            auto* free = static_cast<FreeFrame*>(frame);
            free->next = sizeClass.head;
            sizeClass.head = free;
            ++sizeClass.waiting;
            ++_stats.waiting;
            // The link stays readable for the list; the rest is off limits until reuse.
            HM_POISON(reinterpret_cast<char*>(frame) + sizeof(FreeFrame),
                      (index + 1) * Granule - sizeof(FreeFrame));
            return;
        }
    }
    ::operator delete(frame);
}

RoutineFramePool::Statistics RoutineFramePool::Stats() {
    std::lock_guard lock(_mutex);
    return _stats;
}

void RoutineFramePool::Trim() {
    std::lock_guard lock(_mutex);
    for (SizeClass& sizeClass : _classes) {
        // The class's position in the array gives its block size: the second entry yields 2 * 64 =
        // 128 bytes.
        const size_t bytes = static_cast<size_t>(&sizeClass - _classes.data() + 1) * Granule;
        while (FreeFrame* frame = sizeClass.head) {
            HM_UNPOISON(frame, bytes);
            sizeClass.head = frame->next;
            ::operator delete(frame);
        }
        _stats.waiting -= static_cast<long>(sizeClass.waiting);
        sizeClass.waiting = 0;
    }
}

}  // namespace engine
