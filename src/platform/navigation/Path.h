#pragma once

#include <fmt/format.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

// One node of a found path.
struct PathNode {
    int x = 0;
    int z = 0;
    int index = 0;  // z * width + x on its graph
    Vector3 position{0.0f};
};

enum class PathState {
    Pending,   // requested, not computed yet
    Returned,  // computed and handed to its callback (check `error`)
    Canceled,  // dropped before it was computed; its callback never runs
};

// The result of one path request. The path service owns it until its callback has run; whoever
// wants to keep it longer claims it (and releases it when done) or keeps a shared_ptr to it.
class Path : public std::enable_shared_from_this<Path> {
public:
    // The start point, the centres of the nodes walked through, then the end point. When the end
    // point had to be moved to the nearest walkable node, the list ends at that node's centre.
    std::vector<Vector3> vectorPath;
    std::vector<PathNode> path;
    bool error = false;
    std::string errorLog;

    Vector3 startPoint{0.0f};  // as requested
    Vector3 endPoint{0.0f};    // as requested
    int graphMask = -1;        // graphs the request allowed
    int graphIndex = -1;       // graph the path was searched on, -1 when none was found

    PathState state() const { return _state; }
    bool IsDone() const { return _state != PathState::Pending; }

    // Keeps the path alive for `owner` until it calls Release. Claiming twice by one owner, or
    // releasing without a claim, is a mistake that is logged and changes nothing.
    void Claim(const void* owner);
    void Release(const void* owner);
    bool IsClaimedBy(const void* owner) const;
    int claimCount() const { return static_cast<int>(_claims.size()); }

    // Used by the path service.
    void SetState(PathState state) { _state = state; }
    // Empties a path nobody holds any more, keeping its lists' storage.
    void ResetForReuse();
    void Fail(std::string message);
    // The same with the message formatted into the path's own log (no allocation once it has
    // held one that long): reused paths fail every frame without the heap.
    static constexpr size_t MessageCapacity = 160;
    template <typename... Args>
    void FailFormatted(fmt::format_string<Args...> format, Args&&... args) {
        errorLog.clear();
        errorLog.reserve(MessageCapacity);
        fmt::format_to(std::back_inserter(errorLog), format, std::forward<Args>(args)...);
        MarkFailed();
    }

private:
    PathState _state = PathState::Pending;
    void MarkFailed();

    std::vector<const void*> _claims;
    std::shared_ptr<Path> _keepAlive;  // set while claimed
};

}  // namespace engine
