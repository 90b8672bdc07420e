/*
 * Lets CollisionFlags values be combined and tested as bit sets: a move that touches Sides and
 * Below yields 1 | 4 = 5.
 */
#pragma once

namespace engine {

// Which parts of a character controller touched something during one move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// One shared bit is enough when `flag` is itself a combination; asking for None gives false.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) != CollisionFlags::None; }

}  // namespace engine
