/*
 * Puts the component's authored graphs into the path service and takes them out again, recognising
 * its own by the owner pointer that Awake sets on each.
 */
#include "platform/navigation/NavigationGraphs.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/navigation/PathService.h"

namespace engine {

HM_REGISTER_AS(NavigationGraphs, "NavigationGraphs", void);

void NavigationGraphs::DescribeFields(FieldTable<NavigationGraphs>& fields) {
    fields.Field("graphs", &NavigationGraphs::_graphs);
}

void NavigationGraphs::Awake() {
    PathService& service = PathService::Instance();
    // The service stores a copy, so scanning leaves the authored settings alone. Of two entries
    // with one name, the later stays.
    for (const GridGraph& settings : _graphs) service.AddGridGraph(settings).SetOwner(this);
}

void NavigationGraphs::OnDestroy() {
    // Only the graphs still ours: a later scene may have replaced them by name.
    if (!Engine::HasCurrent()) return;
    if (PathService* service = Engine::Current().FindModule<PathService>())
        service->RemoveGraphsOwnedBy(this);
}

std::vector<GridGraph*> NavigationGraphs::added() const {
    std::vector<GridGraph*> found;
    if (!Engine::HasCurrent()) return found;
    // Instance() would make the service; this lookup can come back null, and the list is then
    // empty.
    if (const PathService* service = Engine::Current().FindModule<PathService>()) {
        for (GridGraph* graph : service->graphs()) {
            if (graph->owner() == this) found.push_back(graph);
        }
    }
    return found;
}

}  // namespace engine
