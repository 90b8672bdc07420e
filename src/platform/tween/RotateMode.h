#pragma once

namespace engine {

// Fast turns the short way to the end rotation; FastBeyond360 runs through the Euler angles as
// given, so (0, 720, 0) spins twice.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace engine
