#include "platform/navigation/Path.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace engine {

void Path::Claim(const void* owner) {
    if (IsClaimedBy(owner)) {
        Debug::LogWarning("Path claimed twice by the same owner");
        return;
    }
    _claims.push_back(owner);
    if (!_keepAlive) {
        // A path made without shared ownership (a stack object in a test) cannot be kept alive.
        _keepAlive = weak_from_this().lock();
    }
}

void Path::Release(const void* owner) {
    auto at = std::find(_claims.begin(), _claims.end(), owner);
    if (at == _claims.end()) {
        Debug::LogWarning("Path released by an owner that did not claim it");
        return;
    }
    _claims.erase(at);
    if (_claims.empty()) {
        // Dropping the last reference may free this path: leave no member access after it.
        std::shared_ptr<Path> last = std::move(_keepAlive);
    }
}

bool Path::IsClaimedBy(const void* owner) const {
    return std::find(_claims.begin(), _claims.end(), owner) != _claims.end();
}

void Path::ResetForReuse() {
    vectorPath.clear();
    path.clear();
    error = false;
    errorLog.clear();
    startPoint = endPoint = Vector3(0.0f);
    graphMask = -1;
    graphIndex = -1;
    _state = PathState::Pending;
    _claims.clear();
    _keepAlive.reset();
}

void Path::Fail(std::string message) {
    errorLog = std::move(message);
    MarkFailed();
}

void Path::MarkFailed() {
    error = true;
    vectorPath.clear();
    path.clear();
}

}  // namespace engine
