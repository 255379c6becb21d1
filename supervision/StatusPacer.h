// The encoder writes a status line for every frame, hundreds a second; the
// encoding box shows the latest of them once a second. Each redraw of the box
// is most of what the program costs during a run (its own CPU, and Wine's and
// the display's beside the encoder), and a position, a percentage and a time
// left that move every second still read as live. A line held back is shown
// at the next chance: a later chunk, another text, or the end of the output.
// No Win32 here.
#pragma once

#include <string>

class StatusPacer {
public:
    static constexpr unsigned kIntervalMs = 1000;

    // A new status line at `nowMs`; true when it is to be shown now (then it is not kept).
    bool Offer(const std::string& line, unsigned nowMs);
    // The line held back, if any, and forgets it; empty when none.
    std::string TakeHeld();

private:
    std::string held_;
    unsigned lastShownMs_ = 0;
    bool shownOnce_ = false;
};
