/*
 * Fills an episode's levels from a parsed sheet and then adds up their rewards. OnTableParsed
 * matches each row to a level by scene name and sends its cells through the two number parsers.
 * These work on a trimmed copy and throw std::invalid_argument on bad text, so a wrong cell stops
 * the parse instead of becoming zero.
 */
#include "flow/Episode.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

// Text of white space alone comes back empty. The casts to unsigned char are needed because
// std::isspace is undefined for negative char values.
std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Callers pass the cell as it came from the sheet, before trimming, so that the author can find it
// by its text.
[[noreturn]] void Fail(const std::string& cell, const char* expected) {
    throw std::invalid_argument("sheet cell '" + cell + "' is not " + expected);
}

bool StripPrefix(std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the very start.
    if (text.rfind(prefix, 0) != 0) return false;
    text.erase(0, prefix.size());
    return true;
}

bool StripSuffix(std::string& text, const std::string& suffix) {
    // The size is compared first, as the subtraction would wrap round for a text shorter than the
    // suffix.
    if (text.size() < suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    text.erase(text.size() - suffix.size());
    return true;
}

}  // namespace

int Episode::ParseSheetInt(const std::string& cell) {
    std::string text = Trim(cell);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    // Catches an empty cell as well as a sign standing alone.
    if (text.empty()) Fail(cell, "an integer");
    long long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) Fail(cell, "an integer");
        value = value * 10 + (c - '0');
        // Tested after each digit, so `value` cannot overflow however long the cell is. The limit
        // is one above INT_MAX to let 2147483648 through for -2147483648; without the minus sign
        // the check after the loop rejects it.
        if (value > static_cast<long long>(INT_MAX) + 1) Fail(cell, "an integer in range");
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) Fail(cell, "an integer in range");
    return static_cast<int>(value);
}

// Lenient like the sheet's number cells: white space, a sign in front or behind, parentheses for a
// negative value, a currency symbol, an exponent; the first ',' or '.' is the decimal mark.
float Episode::ParseSheetDecimal(const std::string& cell) {
    std::string text = Trim(cell);
    bool negative = false;
    // The parentheses come off first, so "(2,5)" goes on as "2,5" and ends as -2.5.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = Trim(text.substr(1, text.size() - 2));
    }
    // The first symbol is two bytes long, so whole strings are compared. Trimming again turns "$
    // 5" into "5", and a sign left behind the symbol, as in "$-5", is read next.
    for (const char* symbol : {"\xC2\xA4", "$"}) {
        if (StripPrefix(text, symbol) || StripSuffix(text, symbol)) text = Trim(text);
    }
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = negative != (text.front() == '-');
        text = Trim(text.substr(1));
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        negative = negative != (text.back() == '-');
        text = Trim(text.substr(0, text.size() - 1));
    }
    // Collects the number in the form strtod reads, with '.' as the decimal mark: "1,5" becomes
    // "1.5".
    std::string normal;
    bool decimal = false, digits = false;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            normal += c;
        } else if ((c == ',' || c == '.') && !decimal) {
            decimal = true;
            normal += '.';
        } else {
            // A second mark ends the digits too, so "1,234.5" stops at the '.' and is refused
            // below; grouped thousands are not accepted.
            break;
        }
    }
    if (!digits) Fail(cell, "a decimal number");
    // Only an exponent may follow the digits: "1,5e3" becomes "1.5e3", which is 1500.
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') Fail(cell, "a decimal number");
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        // An exponent without digits, such as "2e" or "2e+", is refused.
        if (i == text.size()) Fail(cell, "a decimal number");
        for (; i < text.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) Fail(cell, "a decimal number");
            normal += text[i];
        }
    }
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // be taken for this one.
    errno = 0;
    double value = std::strtod(normal.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(value)) Fail(cell, "a decimal number in range");
    return static_cast<float>(negative ? -value : value);
}

void Episode::OnTableParsed(int /*sheetId*/, const Table& table) {
    // Row 0 is the header.
    for (size_t row = 1; row < table.size(); ++row) {
        const auto& cells = table[row];
        if (cells.empty()) throw std::invalid_argument("sheet row " + std::to_string(row) + " has no cells");
        Level* level = nullptr;
        for (Level& candidate : Levels) {
            // The name must match exactly, without trimming; if two levels share a scene name, the
            // first one takes the row.
            if (candidate.sceneName == cells[0]) {
                level = &candidate;
                break;
            }
        }
        // Skipped before the size check, so rows that name no level may be short, though not
        // empty.
        if (!level) continue;
        if (cells.size() < 6)
            throw std::invalid_argument("sheet row " + std::to_string(row) + " has fewer than six cells");
        level->SetChargeValue(ParseSheetInt(cells[1]));
        level->SetCoinsValue(ParseSheetInt(cells[2]));
        level->SetExperienceValue(ParseSheetInt(cells[3]));
        level->SetEnemyMaxHealthMultiplier(ParseSheetDecimal(cells[4]));
        level->SetHealthRecovery(ParseSheetDecimal(cells[5]));
    }
    // Summed over all levels, including those the sheet did not mention, which keep their values.
    // Starting from zero stops a repeated parse from adding to the old sums.
    totalCoins = totalExperience = totalCharge = 0;
    for (const Level& level : Levels) {
        totalCoins += level.CoinsValue();
        totalExperience += level.ExperienceValue();
        totalCharge += level.ChargeValue();
    }
}

HM_REGISTER_DERIVED(Episode, GoogleCSVDataAsset);
