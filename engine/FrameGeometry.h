// The output frame of the player: which values the scale, expand, crop and
// rotate filters of one command line get for a source of a given size.
#pragma once

#include <string>

// Fills the filter placeholders that the command builder has just appended,
// from the frame size, rotation and mode of the user settings and the source
// size w x h (0 when unknown). For a small source in expand mode it also moves
// the filters: expand, then scale, then rotate the other way round.
void ApplyFrameGeometry(std::string& commandLine, int w, int h);

// A source as the media probe saw it: its stored size, the turn that puts it
// upright and its pixel aspect (VexiFileList.h; 0 when unknown).
struct SourceShape {
    int width = 0;
    int height = 0;
    int rotation = 0;
    int pixelAspect = 0;
};

// Whether the source is not shown as it is stored (a rotation tag, pixels that
// are not square), or is taller than the frame in expand mode, where the
// filters of ApplyFrameGeometry would make a picture larger than the frame.
bool NeedsShaping(const SourceShape& source);

// Whether expand mode would draw the subtitle over a border it adds (a source
// wider than the frame's shape) ahead of the player's rotation: the encoder
// then fails at its end (a double free), so such a line is shaped too.
bool DrawsSubtitleOverBorder(const SourceShape& source);

// The filters for such a source, each after one blank: turned upright first,
// then handled as the picture it is shown as, fitted into the frame and padded
// to it, and turned by the player's rotation last. The frame is exactly the
// settings' one (turned by the player's rotation), as for any other source.
void AppendShapedFilters(std::string& commandLine, const SourceShape& source);
