#pragma once

#include <iostream>
#include <ostream>

#include "app/AppOptions.h"

namespace app {

// The run shared by both programs: boot the engine, open the display, load the first scene, run
// frames (and the script) until the run ends, then write the state dump and screenshot asked for.
//
// Exit status: 0 for a run that ended normally (frame limit, end of a headless script, window
// closed, or the status of a quit step or of Application::Quit); 1 when a step failed, the first
// scene or any content file did not load, or an error escaped a frame; 2 for a bad command line,
// a malformed script, or a data folder or output file that cannot be written (nothing runs); 3
// when an until step timed out. Messages go to `err`.
int RunApp(const AppOptions& options, const AppDefaults& defaults, std::ostream& err = std::cerr);

// Parses the command line, then RunApp.
int RunMain(int argc, const char* const* argv, const AppDefaults& defaults, std::ostream& out = std::cout,
            std::ostream& err = std::cerr);

}  // namespace app
