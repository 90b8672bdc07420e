/*
 * Keeps the registered dump writers in a function-local static list, which is built on first use,
 * whoever registers first.
 */
#include "platform/core/StateDump.h"

namespace engine {
namespace {
std::vector<StateDump::Writer>& AllWriters() {
    static std::vector<StateDump::Writer> writers;
    return writers;
}
}  // namespace

void StateDump::AddWriter(Writer writer) { AllWriters().push_back(std::move(writer)); }
const std::vector<StateDump::Writer>& StateDump::Writers() { return AllWriters(); }

}  // namespace engine
