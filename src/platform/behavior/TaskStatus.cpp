/*
 * Gives TaskStatus its text forms: a name table registered during static initialisation, and
 * TaskStatusName for turning a value back into text. A new status needs the same spelling in both.
 */
#include "platform/behavior/TaskStatus.h"

#include "platform/core/EnumNames.h"

namespace engine {
namespace {
// Tasks may take a status as a parameter ("Success", "Failure", "Running").
const bool g_taskStatusNames = EnumNames::Register<TaskStatus>({{"Inactive", TaskStatus::Inactive},
                                                                {"Failure", TaskStatus::Failure},
                                                                {"Success", TaskStatus::Success},
                                                                {"Running", TaskStatus::Running}});
}  // namespace

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Inactive:
            return "Inactive";
        case TaskStatus::Failure:
            return "Failure";
        case TaskStatus::Success:
            return "Success";
        case TaskStatus::Running:
            return "Running";
    }
    // Reached by a value outside the enum; with no default case, compilers can warn about a
    // missing enumerator.
    return "?";
}

}  // namespace engine
