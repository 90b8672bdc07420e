/*
 * Keeps grid graphs in numbered slots and answers path requests on them. RequestPath queues a
 * recycled path, and AfterRoutines later sends the due ones through Compute and calls their
 * callbacks; FindPathNow goes to Compute directly. Compute picks a graph, snaps both ends to
 * walkable nodes, runs the search and copies the result into the path. A slot's index is also its
 * bit in graph masks, so a removed graph leaves a null slot and the others stay where they are.
 */
#include "platform/navigation/PathService.h"

#include <fmt/format.h>

#include <bit>
#include <exception>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
// A point as the failure messages show it, formatted straight into the message.
struct PointText {
    Vector3 point;
};
PointText Describe(const Vector3& v) {
    return PointText{v};
}
}  // namespace
}  // namespace engine

// The specialization belongs to fmt, so the engine namespace is closed around it. Writing to the
// context's output puts the text into the path's log without a temporary string.
template <>
struct fmt::formatter<engine::PointText> : fmt::formatter<std::string_view> {
    auto format(const engine::PointText& text, fmt::format_context& context) const {
        return fmt::format_to(context.out(), "({:.2f}, {:.2f}, {:.2f})", text.point.x, text.point.y,
                              text.point.z);
    }
};

namespace engine {

PathService& PathService::Instance() {
    return Engine::Current().Module<PathService>();
}

// ---- graphs ----

GridGraph& PathService::PlaceGraph(std::unique_ptr<GridGraph> graph) {
    // The name is looked up before a free slot, so no two graphs share a name. Replacing destroys
    // the old graph, and pointers to it go stale with it.
    const int existing = GraphIndex(graph->name());
    if (existing >= 0) {
        _graphs[existing] = std::move(graph);
        return *_graphs[existing];
    }
    for (auto& slot : _graphs) {
        if (!slot) {
            slot = std::move(graph);
            return *slot;
        }
    }
    // The limit comes from the 32 bits of a mask. It applies only to a new slot: with all 32 in
    // use, replacing a graph by name still works.
    if (static_cast<int>(_graphs.size()) >= kMaxGraphs)
        throw std::length_error("the path service holds at most 32 graphs");
    _graphs.push_back(std::move(graph));
    return *_graphs.back();
}

GridGraph& PathService::AddGridGraph(const std::string& name) {
    return PlaceGraph(std::make_unique<GridGraph>(name));
}

GridGraph& PathService::AddGridGraph(const GridGraph& settings) {
    auto graph = std::make_unique<GridGraph>(settings);
    graph->SetRotation(graph->rotation());
    graph->SetDimensions(graph->width(), graph->depth(), graph->nodeSize());
    return PlaceGraph(std::move(graph));
}

bool PathService::RemoveGraph(const GridGraph* graph) {
    const int index = GraphIndex(graph);
    if (index < 0) return false;
    // Only empty slots at the end are dropped. With A, B and C held, removing B leaves a gap and C
    // keeps mask bit 4; removing C next shrinks the list to A alone.
    _graphs[index].reset();
    while (!_graphs.empty() && !_graphs.back()) _graphs.pop_back();
    return true;
}

// An unknown name becomes a null graph, which the other overload answers with false.
bool PathService::RemoveGraph(const std::string& name) {
    return RemoveGraph(FindGraph(name));
}

int PathService::RemoveGraphsOwnedBy(const void* owner) {
    int removed = 0;
    for (auto& slot : _graphs) {
        // A null owner removes nothing, rather than matching graphs whose owner is null.
        if (slot && owner && slot->owner() == owner) {
            slot.reset();
            ++removed;
        }
    }
    while (!_graphs.empty() && !_graphs.back()) _graphs.pop_back();
    return removed;
}

GridGraph* PathService::FindGraph(const std::string& name) const {
    return GraphAt(GraphIndex(name));
}

std::vector<GridGraph*> PathService::graphs() const {
    std::vector<GridGraph*> found;
    for (const auto& slot : _graphs) {
        if (slot) found.push_back(slot.get());
    }
    return found;
}

int PathService::GraphIndex(const std::string& name) const {
    for (size_t i = 0; i < _graphs.size(); ++i) {
        if (_graphs[i] && _graphs[i]->name() == name) return static_cast<int>(i);
    }
    return -1;
}

int PathService::GraphIndex(const GridGraph* graph) const {
    // Without this test a null pointer would match the first empty slot.
    if (!graph) return -1;
    for (size_t i = 0; i < _graphs.size(); ++i) {
        if (_graphs[i].get() == graph) return static_cast<int>(i);
    }
    return -1;
}

int PathService::GraphMask(const std::string& name) const {
    const int index = GraphIndex(name);
    // Slot 3 gives 8. Slot 31 gives a negative int, which is why masks are cast back to unsigned
    // before their bits are tested. An unknown name gives 0, a mask that allows no graph.
    return index < 0 ? 0 : static_cast<int>(1u << index);
}

GridGraph* PathService::GraphAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_graphs.size())) return nullptr;
    return _graphs[index].get();
}

void PathService::Scan() {
    for (auto& slot : _graphs) {
        if (slot) slot->Scan();
    }
}

void PathService::Scan(GridGraph& graph) {
    graph.Scan();
}

// ---- paths ----

std::shared_ptr<Path> PathService::RequestPath(const Vector3& start, const Vector3& end, int graphMask,
                                               Callback callback, Object* owner) {
    std::shared_ptr<Path> path = ReusablePath();
    path->startPoint = start;
    path->endPoint = end;
    path->graphMask = graphMask;
    // The last field records whether an owner was given at all: later, a null owner reference
    // alone could not tell a destroyed owner from none.
    _queue.push_back(Request{path, std::move(callback), Time::frameCount, owner, owner != nullptr});
    return path;
}

std::shared_ptr<Path> PathService::ReusablePath() {
    // Round the list from where the last search stopped: recently handed-out paths come last.
    for (size_t tried = 0; tried < _paths.size(); ++tried) {
        std::shared_ptr<Path>& candidate = _paths[_nextReusable];
        _nextReusable = (_nextReusable + 1) % _paths.size();
        // A count of one means only this list holds the path. A queued request and a claim each
        // hold a shared_ptr of their own, so neither a waiting nor a claimed path is emptied here.
        if (candidate.use_count() == 1) {
            candidate->ResetForReuse();
            return candidate;
        }
    }
    // Made at the size the others have grown to, so it does not grow again in its first searches.
    auto made = std::make_shared<Path>();
    made->path.reserve(_pathCapacity);
    made->vectorPath.reserve(_pathCapacity);
    made->errorLog.reserve(Path::MessageCapacity);
    _paths.push_back(std::move(made));
    return _paths.back();
}

// The path is made fresh and stays out of the reuse list, so it lives as long as the caller holds
// it. Its state is Returned even when the search failed; the error flag tells the difference.
std::shared_ptr<Path> PathService::FindPathNow(const Vector3& start, const Vector3& end, int graphMask) {
    auto path = std::make_shared<Path>();
    path->startPoint = start;
    path->endPoint = end;
    path->graphMask = graphMask;
    Compute(*path);
    path->SetState(PathState::Returned);
    return path;
}

GridGraph* PathService::ChooseGraph(const Vector3& start, int graphMask) const {
    for (size_t i = 0; i < _graphs.size(); ++i) {
        const GridGraph* graph = _graphs[i].get();
        // As unsigned, kAllGraphs (-1) has all 32 bits set and so lets every slot through.
        if (!graph || !(static_cast<unsigned>(graphMask) & (1u << i))) continue;
        if (graph->IsPointOnGraph(start)) return _graphs[i].get();
    }
    return nullptr;
}

void PathService::Compute(Path& path) {
    // Old results go first, so a path can be computed again and a failure leaves none of them
    // behind.
    path.error = false;
    path.errorLog.clear();
    path.vectorPath.clear();
    path.path.clear();
    path.graphIndex = -1;

    GridGraph* graph = ChooseGraph(path.startPoint, path.graphMask);
    if (!graph) {
        // Tells two failures apart: the mask allows some graph but the start lies on none of them,
        // or the mask allows no graph at all.
        bool anyGraph = false;
        for (size_t i = 0; i < _graphs.size(); ++i)
            anyGraph |= _graphs[i] && (static_cast<unsigned>(path.graphMask) & (1u << i));
        if (anyGraph)
            path.FailFormatted("The start point {} is not on any graph of mask {}", Describe(path.startPoint),
                               path.graphMask);
        else
            path.FailFormatted("No graph matches graph mask {}", path.graphMask);
        return;
    }
    // Set before the remaining checks, so a path that fails further down still says which graph
    // was tried.
    path.graphIndex = GraphIndex(graph);
    if (!graph->IsPointOnGraph(path.endPoint)) {
        path.FailFormatted("The end point {} is not on graph \"{}\"", Describe(path.endPoint), graph->name());
        return;
    }
    const std::optional<int> startNode = graph->GetNearestWalkable(path.startPoint);
    const std::optional<int> endNode = graph->GetNearestWalkable(path.endPoint);
    if (!startNode || !endNode) {
        path.FailFormatted("Graph \"{}\" has no walkable node", graph->name());
        return;
    }
    if (!_search.Search(*graph, *startNode, *endNode, _nodes)) {
        path.FailFormatted("No path from {} to {} on graph \"{}\"", Describe(path.startPoint),
                           Describe(path.endPoint), graph->name());
        return;
    }

    // Reused paths grow at once to a power of two above the longest path seen, not step by step
    // with each longer one: after the first searches of a level they stop growing.
    _pathCapacity = std::max(_pathCapacity, std::bit_ceil(std::max(_nodes.size() + 2, MinPathCapacity)));
    // The two extra places are for the start and end points. 45 nodes need 47 and reserve 64; 10
    // nodes need 12 and get the minimum of 32.
    path.path.reserve(_pathCapacity);
    path.vectorPath.reserve(_pathCapacity);
    path.vectorPath.push_back(path.startPoint);
    // The node list is a buffer that the next search overwrites, so it is copied out. The start
    // point comes first in vectorPath, so path[i] lies at vectorPath[i + 1].
    for (int index : _nodes) {
        const Vector3 position = graph->NodePosition(index);
        path.path.push_back(PathNode{graph->NodeX(index), graph->NodeZ(index), index, position});
        path.vectorPath.push_back(position);
    }
    // An end inside an obstacle stops at the nearest walkable node instead of walking into it.
    if (graph->GetNearest(path.endPoint) == endNode) path.vectorPath.push_back(path.endPoint);
}

void PathService::AfterRoutines() {
    if (_queue.empty()) return;
    // Requests made this frame wait for the next; callbacks may queue new ones meanwhile.
    _running.clear();
    _waiting.clear();
    for (auto& request : _queue) {
        // A request made in frame 7 is taken in frame 8. Both lists keep the order in which
        // requests were made.
        if (request.frame < Time::frameCount)
            _running.push_back(std::move(request));
        else
            _waiting.push_back(std::move(request));
    }
    // The swap comes before any callback: a callback that requests a path adds to the queue, not
    // to the list being walked. What is left in the other list are moved-from requests, cleared
    // next.
    _queue.swap(_waiting);
    _waiting.clear();

    for (auto& request : _running) {
        Path& path = *request.path;
        // A path canceled while it waited is dropped here, neither computed nor reported.
        if (path.state() != PathState::Pending) continue;
        Compute(path);
        // Set before the callback, so IsDone() is already true inside it. A path whose owner is
        // gone is still computed; only its callback is skipped.
        path.SetState(PathState::Returned);
        if (!request.callback || (request.hasOwner && !request.owner)) continue;
        Debug::GuardedCall([&] { request.callback(path); });
    }
    // Drops the requests' hold on their paths, which makes those that nobody kept available for
    // reuse. Until then a path cannot be recycled by a request made in its own callback.
    _running.clear();
}

// Waiting paths are marked Canceled before the queue goes, so whoever still holds one sees it as
// done instead of pending for ever. Their callbacks never run.
void PathService::Shutdown() {
    for (auto& request : _queue) {
        if (request.path->state() == PathState::Pending) request.path->SetState(PathState::Canceled);
    }
    _queue.clear();
    _paths.clear();
}

}  // namespace engine
