// The encoder writes a status line for every frame, hundreds a second; the
// encoding box shows the latest of them at most twice a second. Each redraw
// of the box costs the program a few milliseconds (most of its CPU during a
// run), and a position that moves twice a second still reads as live. A
// line held back is shown at the next chance: a later chunk, another text,
// or the end of the output. No Win32 here.
#pragma once

#include <string>

class StatusPacer {
public:
    static constexpr unsigned kIntervalMs = 500;

    // A new status line at `nowMs`; true when it is to be shown now (then it is not kept).
    bool Offer(const std::string& line, unsigned nowMs);
    // The line held back, if any, and forgets it; empty when none.
    std::string TakeHeld();

private:
    std::string held_;
    unsigned lastShownMs_ = 0;
    bool shownOnce_ = false;
};
