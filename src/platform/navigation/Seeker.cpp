#include "platform/navigation/Seeker.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/ObjectRef.h"
#include "platform/navigation/PathService.h"

namespace engine {

HM_REGISTER_AS(Seeker, "Seeker", void);

void Seeker::DescribeFields(FieldTable<Seeker>& fields) {
    fields.Field("graphs", &Seeker::_graphs);
}

std::shared_ptr<Path> Seeker::StartPath(const Vector3& start, const Vector3& end, Callback callback) {
    return StartPath(start, end, std::move(callback), graphMask());
}

std::shared_ptr<Path> Seeker::StartPath(const Vector3& start, const Vector3& end, Callback callback,
                                        int graphMask) {
    CancelCurrentPathRequest();
    _callback = std::move(callback);
    // The service skips the call once the seeker is destroyed (it is the request's owner), and the
    // lambda holds only `this`, small enough for the function object to need no heap.
    _current = PathService::Instance().RequestPath(
        start, end, graphMask,
        [this](Path& path) {
            // Cancelling covers disable and destroy; this also catches a seeker that lost its
            // object's activity without being told.
            if (!isActiveAndEnabled() || _current.get() != &path || !_callback) return;
            // Moved out first: the callback may start the next request, which sets a new one.
            Callback call = std::move(_callback);
            call(path);
        },
        this);
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(fmt::format("{}: path requested by a disabled seeker is dropped", name()));
        _current->SetState(PathState::Canceled);
    }
    return _current;
}

bool Seeker::IsDone() const {
    return !_current || _current->IsDone();
}

void Seeker::CancelCurrentPathRequest() {
    if (_current && _current->state() == PathState::Pending) _current->SetState(PathState::Canceled);
}

void Seeker::SetGraphs(std::vector<std::string> names) {
    _graphs = std::move(names);
    _graphMaskSet = false;
}

void Seeker::SetGraph(std::string_view name) {
    _graphs.resize(1);
    _graphs.front().assign(name);
    _graphMaskSet = false;
}

int Seeker::graphMask() const {
    if (_graphMaskSet) return _graphMask;
    if (_graphs.empty()) return -1;
    const PathService& service = PathService::Instance();
    int mask = 0;
    for (const auto& name : _graphs) mask |= service.GraphMask(name);
    return mask;
}

void Seeker::SetGraphMask(int mask) {
    _graphMask = mask;
    _graphMaskSet = true;
}

void Seeker::OnDisable() {
    CancelCurrentPathRequest();
}

void Seeker::OnDestroy() {
    CancelCurrentPathRequest();
}

}  // namespace engine
