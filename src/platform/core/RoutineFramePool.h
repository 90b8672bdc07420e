#pragma once

#include <array>
#include <cstddef>
#include <mutex>

namespace engine {

// Where routine frames come from: a free list per size class, so starting a routine in a steady
// game reuses the frame of one that ended instead of asking the heap. Frames above the largest
// class, and frames beyond a class's cap, go to the heap as usual. Waiting frames are poisoned
// under AddressSanitizer, so a routine touched after its end is still reported.
class RoutineFramePool {
public:
    static constexpr size_t Granule = 64;
    static constexpr size_t ClassCount = 64;  // frames up to 4 KiB
    static constexpr size_t MaxWaitingPerClass = 4096;

    struct Statistics {
        long fromHeap = 0;  // frames the heap handed out
        long reused = 0;    // frames taken from a free list
        long waiting = 0;   // frames in the free lists now
    };

    static void* Allocate(size_t size);
    static void Release(void* frame, size_t size);
    static Statistics Stats();
    // Gives every waiting frame back to the heap.
    static void Trim();

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    struct SizeClass {
        FreeFrame* head = nullptr;
        size_t waiting = 0;
    };
    static size_t ClassOf(size_t size) { return (size + Granule - 1) / Granule - 1; }

    static std::mutex _mutex;
    static std::array<SizeClass, ClassCount> _classes;
    static Statistics _stats;
};

}  // namespace engine
