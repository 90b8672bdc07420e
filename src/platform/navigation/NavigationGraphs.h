#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/navigation/GridGraph.h"

namespace engine {
template <typename T>
class FieldTable;

// Puts a scene's authored graphs into the path service while the scene lives: they are added
// when the component awakes (replacing graphs of the same names) and removed when it is destroyed.
// Scanning is left to whoever sizes the graphs to the level.
class NavigationGraphs : public Component {
public:
    // The authored settings.
    const std::vector<GridGraph>& graphs() const { return _graphs; }
    // The graphs this component put into the service (those still there).
    std::vector<GridGraph*> added() const;

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(FieldTable<NavigationGraphs>& fields);

private:
    std::vector<GridGraph> _graphs;
};

}  // namespace engine
