#include "platform/navigation/GridScanLines.h"

namespace engine {

void GridScanLines::Build(const uint8_t* walkable, int lineCount, int lineLength, int lineStride,
                          int cellStride) {
    // One spare word per line at least, so a forward scan finds the set bits past the end.
    _wordsPerLine = (lineLength >> kWordShift) + 1;
    const size_t words = static_cast<size_t>(lineCount) * static_cast<size_t>(_wordsPerLine);
    _forward.assign(words, 0);
    _backward.assign(words, 0);

    auto open = [&](int line, int cell) {
        return line >= 0 && line < lineCount && cell >= 0 && cell < lineLength &&
               walkable[static_cast<size_t>(line) * lineStride + static_cast<size_t>(cell) * cellStride] != 0;
    };
    // A side opens at `cell` when it is walkable and the side cell we come from is not.
    auto opensAt = [&](int line, int cell, int from) {
        for (int side : {line - 1, line + 1}) {
            if (open(side, cell) && !open(side, from)) return true;
        }
        return false;
    };
    for (int line = 0; line < lineCount; ++line) {
        uint64_t* forward = &_forward[static_cast<size_t>(line) * _wordsPerLine];
        uint64_t* backward = &_backward[static_cast<size_t>(line) * _wordsPerLine];
        for (int cell = 0; cell < lineLength; ++cell) {
            const bool blocked = !open(line, cell);
            const uint64_t bit = uint64_t{1} << (cell & kWordMask);
            if (blocked || opensAt(line, cell, cell - 1)) forward[cell >> kWordShift] |= bit;
            if (blocked || opensAt(line, cell, cell + 1)) backward[cell >> kWordShift] |= bit;
        }
        // Past the last cell everything is blocked.
        for (int cell = lineLength; cell < _wordsPerLine << kWordShift; ++cell)
            forward[cell >> kWordShift] |= uint64_t{1} << (cell & kWordMask);
    }
}

}  // namespace engine
