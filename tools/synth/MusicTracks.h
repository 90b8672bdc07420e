#pragma once

#include "Signal.h"

namespace synth {

// Two short loops: a calm one for the menu and a driving one for the levels. Every note ends
// inside the loop or rings on into its start, so the loop point is seamless.
class MusicTracks {
public:
    static Signal Menu();
    static Signal Level();
};

}  // namespace synth
