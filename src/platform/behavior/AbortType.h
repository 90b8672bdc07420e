#pragma once

namespace engine {

// Which running tasks a composite's conditions may interrupt when their result changes.
// Self: tasks inside the composite while it runs. LowerPriority: tasks after the composite
// (to its right under a common running parent) once it has finished. Both: either.
enum class AbortType { None, Self, LowerPriority, Both };

inline bool AbortsSelf(AbortType type) {
    return type == AbortType::Self || type == AbortType::Both;
}
inline bool AbortsLowerPriority(AbortType type) {
    return type == AbortType::LowerPriority || type == AbortType::Both;
}

}  // namespace engine
