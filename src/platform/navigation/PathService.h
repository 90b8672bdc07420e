#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ObjectRef.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/JumpPointSearch.h"
#include "platform/navigation/Path.h"

namespace engine {

// The path-finding service of the running engine: named grid graphs and the queue of path requests.
//
// A request is computed, and its callback called, in the AfterRoutines phase of the frame after the
// one it was made in (requests made before the first frame complete in the first). So a callback
// never runs inside the caller's own Update, and always on the main thread.
class PathService : public EngineModule {
public:
    using Callback = std::function<void(Path&)>;
    // All graphs.
    static constexpr int kAllGraphs = -1;
    // Graph slots, and so the bits of a graph mask.
    static constexpr int kMaxGraphs = 32;

    // The service of the running engine, made on first use.
    static PathService& Instance();

    // ---- graphs ----
    // Adds an empty graph of that name. A graph of the same name is replaced; the new one keeps
    // its slot, and so its mask bit.
    GridGraph& AddGridGraph(const std::string& name);
    // Adds a copy of `settings` (sized by its width, depth and node size), replacing as above.
    GridGraph& AddGridGraph(const GridGraph& settings);
    // Frees the graph's slot. False when the service does not hold that graph.
    bool RemoveGraph(const GridGraph* graph);
    bool RemoveGraph(const std::string& name);
    // Removes every graph whose owner() is `owner`; returns how many.
    int RemoveGraphsOwnedBy(const void* owner);
    GridGraph* FindGraph(const std::string& name) const;
    // The graphs held, by slot.
    std::vector<GridGraph*> graphs() const;
    // Slot of the named graph, -1 when there is none.
    int GraphIndex(const std::string& name) const;
    int GraphIndex(const GridGraph* graph) const;
    // The mask bit of the named graph's slot; 0 when there is no such graph.
    int GraphMask(const std::string& name) const;
    GridGraph* GraphAt(int index) const;

    // Scans every graph, or one.
    void Scan();
    void Scan(GridGraph& graph);

    // ---- paths ----
    // Queues a request; `callback` gets the finished path (maybe with an error) on a later frame.
    // Cancel it with path->SetState(PathState::Canceled) before then. With an `owner`, the
    // callback is skipped once that object is destroyed.
    //
    // Paths are recycled: once nobody but the service holds one (no shared_ptr, no claim), a later
    // request reuses it and its lists, so steady path finding allocates nothing.
    std::shared_ptr<Path> RequestPath(const Vector3& start, const Vector3& end, int graphMask,
                                      Callback callback, Object* owner = nullptr);
    // Computes a path at once, without a callback.
    std::shared_ptr<Path> FindPathNow(const Vector3& start, const Vector3& end, int graphMask = kAllGraphs);
    // Fills `path` (its start, end and mask already set). The path is searched on the first graph
    // of the mask (lowest slot) that has the start point over it. Start and end snap to their
    // nearest walkable nodes; it fails when no graph of the mask has the start over it, when the
    // end is off that graph, or when no walkable route joins them.
    void Compute(Path& path);
    int pendingRequests() const { return static_cast<int>(_queue.size()); }

    void AfterRoutines() override;
    void Shutdown() override;

private:
    struct Request {
        std::shared_ptr<Path> path;
        Callback callback;
        int frame = 0;
        ObjectRef<Object> owner;  // when set, the callback runs only while it exists
        bool hasOwner = false;
    };

    // A path nobody else holds any more, emptied, or a new one.
    std::shared_ptr<Path> ReusablePath();

    GridGraph* ChooseGraph(const Vector3& start, int graphMask) const;
    GridGraph& PlaceGraph(std::unique_ptr<GridGraph> graph);

    std::vector<std::unique_ptr<GridGraph>> _graphs;  // slots; empty ones are null
    std::vector<Request> _queue;
    std::vector<Request> _running;
    std::vector<Request> _waiting;
    std::vector<std::shared_ptr<Path>> _paths;  // every path made, for reuse
    size_t _nextReusable = 0;
    std::vector<int> _nodes;
    static constexpr size_t MinPathCapacity = 32;
    size_t _pathCapacity = 0;  // what every reused path reserves
    JumpPointSearch _search;
};

}  // namespace engine
