// The output frame of the player: which values the scale, expand, crop and
// rotate filters of one command line get for a source of a given size.
#pragma once

#include <string>

// Fills the filter placeholders that the command builder has just appended,
// from the frame size, rotation and mode of the user settings and the source
// size w x h (0 when unknown). For a small source in expand mode it also moves
// the filters: expand, then scale, then rotate the other way round.
void ApplyFrameGeometry(std::string& commandLine, int w, int h);
