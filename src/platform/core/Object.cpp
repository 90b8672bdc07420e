/*
 * Numbers objects from 1 upwards and marks their shared life record dead on destruction.
 */
#include "platform/core/Object.h"

namespace engine {
namespace {
int g_nextInstanceId = 0;
}

Object::Object() : _instanceId(++g_nextInstanceId), _life(std::make_shared<ObjectLife>()) {}

Object::~Object() { _life->alive = false; }

}  // namespace engine
