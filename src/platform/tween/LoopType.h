#pragma once

namespace engine {

// How a looping tween starts its next loop: from the start again, or by playing back (a sequence
// always restarts).
enum class LoopType { Restart, Yoyo };

}  // namespace engine
