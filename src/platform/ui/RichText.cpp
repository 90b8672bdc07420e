/*
 * Splits a string with colour tags into runs of one colour, in one pass over its opening angle
 * brackets. Open colours sit on a stack; text from plainFrom up to the next valid tag is flushed
 * through Append in the colour on top.
 */
#include "platform/ui/RichText.h"

namespace engine {
namespace {

constexpr const char* kOpen = "<color=";
// Must match the length of kOpen, since both the comparison and the start of the colour text count
// on it.
constexpr size_t kOpenLength = 7;
constexpr const char* kClose = "</color>";
constexpr size_t kCloseLength = 8;

void Append(std::vector<TextRun>& runs, const std::string& source, size_t from, size_t to,
            const std::vector<Color>& colors) {
    if (to <= from) return;
    const bool colored = !colors.empty();
    const Color color = colored ? colors.back() : Color::White();
    // Text that looks like the last run joins it, so closing red and reopening it at once still
    // gives one run. Uncoloured runs join without comparing their stored colour.
    if (!runs.empty() && runs.back().colored == colored && (!colored || runs.back().color == color)) {
        runs.back().text.append(source, from, to - from);
        return;
    }
    runs.push_back({source.substr(from, to - from), color, colored});
}

}  // namespace

void RichText::Parse(const std::string& source, std::vector<TextRun>& runs) {
    runs.clear();
    std::vector<Color> colors;
    size_t plainFrom = 0;
    size_t at = source.find('<');
    while (at != std::string::npos) {
        if (source.compare(at, kOpenLength, kOpen) == 0) {
            const size_t end = source.find('>', at);
            Color color;
            if (end != std::string::npos &&
                Color::TryParseHtml(source.substr(at + kOpenLength, end - at - kOpenLength), color)) {
                Append(runs, source, plainFrom, at, colors);
                colors.push_back(color);
                plainFrom = end + 1;
                at = source.find('<', plainFrom);
                continue;
            }
        } else if (source.compare(at, kCloseLength, kClose) == 0 && !colors.empty()) {
            Append(runs, source, plainFrom, at, colors);
            // Brings back the colour of the enclosing tag, or none.
            colors.pop_back();
            plainFrom = at + kCloseLength;
            at = source.find('<', plainFrom);
            continue;
        }
        // Not a usable tag: plainFrom stays put, so these characters go out with the next flush,
        // and the search resumes one past the bracket.
        at = source.find('<', at + 1);
    }
    Append(runs, source, plainFrom, source.size(), colors);
}

std::string RichText::Strip(const std::string& source) {
    std::vector<TextRun> runs;
    Parse(source, runs);
    std::string out;
    for (const TextRun& run : runs) out += run.text;
    return out;
}

}  // namespace engine
