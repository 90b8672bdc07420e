#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace app {

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, const AppDefaults& defaults,
                                      AppOptions& options, std::ostream& out, std::ostream& err) {
    CLI::App cli(defaults.windowTitle + ": starts at the scene \"" + defaults.firstScene + "\"",
                 defaults.programName);
    uint64_t seed = 0;
    std::string window;
    cli.add_flag("--headless", options.headless,
                 "No window or audio device; fixed 1/60 s frames, never sleeping");
    auto* seedOption = cli.add_option("--seed", seed, "Seeds every random generator (reproducible runs)");
    cli.add_option("--data-dir", options.dataDir, "Folder for the save file, preferences and event queue");
    cli.add_option("--content", options.contentDir, "Content folder (default: the source tree's content/)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", options.scene,
                   "Scene to load after start-up instead of \"" + defaults.firstScene + "\"");
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(0, 1000000000));
    cli.add_option("--script", options.scriptFile, "JSON list of steps run at frame boundaries")
        ->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", options.autoplay, "A bot plays with the same inputs a person has");
    cli.add_option("--dump-state", options.dumpStateFile, "Write the state at exit to this JSON file");
    cli.add_option("--screenshot", options.screenshotFile, "Write a PNG of the last frame at exit");
    auto* windowOption = cli.add_option("--window", window, "Window size as WxH (default 540x960)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = cli.exit(e, out, err);
        return status == 0 ? 0 : 2;
    }
    if (seedOption->count() > 0) options.seed = seed;
    if (windowOption->count() > 0) {
        int width = 0, height = 0;
        const char* begin = window.data();
        const char* end = begin + window.size();
        auto [afterWidth, widthError] = std::from_chars(begin, end, width);
        if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x')
            width = 0;
        else {
            auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
            if (heightError != std::errc() || afterHeight != end) height = 0;
        }
        if (width < 64 || height < 64 || width > 16384 || height > 16384) {
            err << defaults.programName << ": --window: expected WIDTHxHEIGHT in pixels, each 64 to 16384 "
                << "(for example 540x960), got \"" << window << "\"\n";
            return 2;
        }
        options.windowWidth = width;
        options.windowHeight = height;
    }
    return std::nullopt;
}

}  // namespace app
