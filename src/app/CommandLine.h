#pragma once

#include <optional>
#include <ostream>

#include "app/AppOptions.h"

namespace app {

// The one place that knows the flags (CLI11 is costly to compile, so it stays in CommandLine.cpp).
class CommandLine {
public:
    // Fills `options`. Returns an exit status when the program should stop at once: 0 after --help
    // (printed to `out`), 2 for a bad command line (explained on `err`); nothing when it should run.
    static std::optional<int> Parse(int argc, const char* const* argv, const AppDefaults& defaults,
                                    AppOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace app
