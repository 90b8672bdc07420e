#pragma once

namespace engine {

// What a task reports from its update. Inactive is the tree's own mark for a task that has not
// run (or was interrupted); a task's update never needs to return it.
enum class TaskStatus { Inactive, Failure, Success, Running };

const char* TaskStatusName(TaskStatus status);

}  // namespace engine
