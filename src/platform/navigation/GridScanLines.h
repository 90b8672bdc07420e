#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Bit tables for straight scans along one axis of a grid (its rows, or its columns read as
// lines), a machine word of cells per step. A forward scan along a line stops at the first cell
// that is blocked or beside which a side opens up: a side cell that is walkable while the side
// cell just before it is not (outside the grid counts as blocked). A backward scan is the mirror.
// Those are the only cells where a straight run of a jump point search can end.
class GridScanLines {
public:
    // Reads cell i of line l at walkable[l * lineStride + i * cellStride] (non-zero = walkable).
    void Build(const uint8_t* walkable, int lineCount, int lineLength, int lineStride, int cellStride);

    // First stop after `position` going forward; lineLength when the line ends first.
    int NextStop(int line, int position) const {
        int word = (position + 1) >> kWordShift;
        const uint64_t* bits = &_forward[static_cast<size_t>(line) * _wordsPerLine];
        uint64_t found = bits[word] & (~uint64_t{0} << ((position + 1) & kWordMask));
        // A line's words end with set bits past its last cell, so this loop always stops.
        while (found == 0) found = bits[++word];
        return (word << kWordShift) + std::countr_zero(found);
    }

    // Last stop before `position` going backward; -1 when the line starts first.
    int PreviousStop(int line, int position) const {
        if (position <= 0) return -1;
        int word = (position - 1) >> kWordShift;
        const uint64_t* bits = &_backward[static_cast<size_t>(line) * _wordsPerLine];
        uint64_t found = bits[word] & (~uint64_t{0} >> (kWordMask - ((position - 1) & kWordMask)));
        while (found == 0) {
            if (--word < 0) return -1;
            found = bits[word];
        }
        return (word << kWordShift) + kWordMask - std::countl_zero(found);
    }

private:
    static constexpr int kWordShift = 6;
    static constexpr int kWordMask = 63;

    int _wordsPerLine = 0;
    std::vector<uint64_t> _forward;
    std::vector<uint64_t> _backward;
};

}  // namespace engine
