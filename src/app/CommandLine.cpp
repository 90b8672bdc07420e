/*
 * Turns argv into AppOptions in two passes. CLI11 first reads the flags and writes most values
 * straight into options; then the seed and the window size, taken as plain text, are parsed
 * strictly and empty names are refused. The result is empty when the run may go on and an exit
 * status otherwise, in which case options may already be partly filled.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace app {
namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// A whole number with nothing around it: no sign, no exponent, no wrapping or clamping.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign for an unsigned type and reports overflow, so "-1" and
    // "18446744073709551616" fail. It stops at the first foreign character, so "12a" leaves after
    // short of end and is refused too.
    auto [after, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || error != std::errc() || after != end) return std::nullopt;
    return seed;
}

// "WIDTHxHEIGHT", each side in range.
std::optional<std::pair<int, int>> ParseWindow(const std::string& text) {
    int width = 0, height = 0;
    const char* end = text.data() + text.size();
    // "540x960" gives 540 and stops at the x; the height is then read from the character behind
    // it.
    auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
    // The test for end comes before the dereference: for "540", afterWidth is one past the text.
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return std::nullopt;
    auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
    if (heightError != std::errc() || afterHeight != end) return std::nullopt;
    // from_chars accepts a minus sign for int, so this range check is also what refuses
    // "-540x960".
    auto inRange = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    if (!inRange(width) || !inRange(height)) return std::nullopt;
    return std::pair{width, height};
}

}  // namespace

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, const AppDefaults& defaults,
                                      AppOptions& options, std::ostream& out, std::ostream& err) {
    CLI::App cli(defaults.windowTitle + ": starts at the scene \"" + defaults.firstScene + "\"",
                 defaults.programName);
    // Kept as text and not bound to numbers, so that the two strict parsers above decide what is
    // valid.
    std::string seed;
    std::string window;
    cli.add_flag("--headless", options.headless,
                 "No window or audio device; fixed 1/60 s frames, never sleeping");
    auto* seedOption = cli.add_option("--seed", seed, "Seeds every random generator (reproducible runs)");
    auto* dataDirOption = cli.add_option("--data-dir", options.dataDir,
                                         "Folder for the save file, preferences and event queue");
    cli.add_option("--content", options.contentDir, "Content folder (default: the source tree's content/)")
        ->check(CLI::ExistingDirectory);
    auto* sceneOption = cli.add_option(
        "--scene", options.scene, "Scene to load after start-up instead of \"" + defaults.firstScene + "\"");
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(0, 1000000000));
    cli.add_option("--script", options.scriptFile, "JSON list of steps run at frame boundaries")
        ->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", options.autoplay, "A bot plays with the same inputs a person has");
    auto* dumpOption =
        cli.add_option("--dump-state", options.dumpStateFile, "Write the state at exit to this JSON file");
    auto* screenshotOption =
        cli.add_option("--screenshot", options.screenshotFile, "Write a PNG of the last frame at exit");
    auto* windowOption = cli.add_option("--window", window, "Window size as WxH (default 540x960)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = cli.exit(e, out, err);
        // CLI11 also reports --help by throwing, with status 0; its various error codes all become
        // 2.
        return status == 0 ? 0 : 2;
    }
    // Prints one line naming the option and gives back 2, so the caller can return the result
    // directly.
    auto refuse = [&](const CLI::Option* option, const std::string& expected, const std::string& got) {
        err << defaults.programName << ": " << option->get_name() << ": expected " << expected << ", got \""
            << got << "\"\n";
        return 2;
    };

    // An empty name would silently mean the default.
    const std::pair<const CLI::Option*, const char*> named[] = {{dataDirOption, "a folder"},
                                                                {sceneOption, "a scene name"},
                                                                {dumpOption, "a file name"},
                                                                {screenshotOption, "a PNG file name"}};
    for (const auto& [option, expected] : named) {
        // count() tells an option given as "" from one left out; only the former is refused.
        if (option->count() > 0 && option->as<std::string>().empty()) return refuse(option, expected, "");
    }
    // Without --seed, options.seed keeps whatever the caller had in it.
    if (seedOption->count() > 0) {
        const auto parsed = ParseSeed(seed);
        if (!parsed)
            return refuse(seedOption,
                          "a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()),
                          seed);
        options.seed = *parsed;
    }
    if (windowOption->count() > 0) {
        const auto size = ParseWindow(window);
        if (!size)
            return refuse(windowOption,
                          "WIDTHxHEIGHT in pixels, each " + std::to_string(kMinWindowSide) + " to " +
                              std::to_string(kMaxWindowSide) + " (for example 540x960)",
                          window);
        options.windowWidth = size->first;
        options.windowHeight = size->second;
    }
    return std::nullopt;
}

}  // namespace app
