#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace synth {

struct Recipe {
    std::string folder;  // "Sounds" or "Music"
    std::string name;    // the file name without ".wav"
    std::function<Signal()> make;
};

// Every clip the game plays, each made from its own seed.
class SoundBank {
public:
    static std::vector<Recipe> All();
};

}  // namespace synth
