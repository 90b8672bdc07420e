#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace engine {

// A stretch of text in one colour; `colored` is false where no tag sets the colour (the text's
// own colour applies).
struct TextRun {
    std::string text;
    Color color;
    bool colored = false;

    bool operator==(const TextRun&) const = default;
};

// Rich-text colour tags: "<color=#RRGGBB>" or "<color=#RRGGBBAA>" up to "</color>", nested.
// Anything else that looks like a tag, a closing tag with nothing open, or a colour that does
// not parse stays in the text as written; a tag left open runs to the end.
class RichText {
public:
    static void Parse(const std::string& source, std::vector<TextRun>& runs);
    // The text without its tags.
    static std::string Strip(const std::string& source);
};

}  // namespace engine
