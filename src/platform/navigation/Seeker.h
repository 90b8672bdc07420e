#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/navigation/Path.h"

namespace engine {
template <typename T>
class FieldTable;

// A character's agent of the path service: one request at a time, answered on a later frame.
// A new request cancels the one still in flight; the callback never runs once the seeker is
// disabled, deactivated or destroyed.
class Seeker : public Component {
public:
    using Callback = std::function<void(Path&)>;

    // Searches on the seeker's graphs (graphMask()).
    std::shared_ptr<Path> StartPath(const Vector3& start, const Vector3& end, Callback callback);
    std::shared_ptr<Path> StartPath(const Vector3& start, const Vector3& end, Callback callback,
                                    int graphMask);

    // True when no request is in flight: none was made, the last one was answered (already true
    // inside its callback) or it was cancelled.
    bool IsDone() const;
    void CancelCurrentPathRequest();
    // The latest request, answered or not; null before the first.
    const std::shared_ptr<Path>& GetCurrentPath() const { return _current; }

    // Graph names the seeker searches on; empty means every graph.
    const std::vector<std::string>& graphs() const { return _graphs; }
    void SetGraphs(std::vector<std::string> names);
    // Only that graph; reuses the list, for code that switches graphs while it plays.
    void SetGraph(std::string_view name);
    // The mask of the graphs (resolved by name at each call), or the one set with SetGraphMask.
    int graphMask() const;
    void SetGraphMask(int mask);

    void OnDisable() override;
    void OnDestroy() override;

    static void DescribeFields(FieldTable<Seeker>& fields);

private:
    std::vector<std::string> _graphs;
    int _graphMask = -1;
    bool _graphMaskSet = false;
    std::shared_ptr<Path> _current;
    Callback _callback;  // of the request in flight
};

}  // namespace engine
