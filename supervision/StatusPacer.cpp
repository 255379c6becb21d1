#include "supervision/StatusPacer.h"

bool StatusPacer::Offer(const std::string& line, unsigned nowMs) {
    // Unsigned difference: right across the wrap of a millisecond counter.
    if (!shownOnce_ || nowMs - lastShownMs_ >= kIntervalMs) {
        shownOnce_ = true;
        lastShownMs_ = nowMs;
        held_.clear();
        return true;
    }
    held_ = line;
    return false;
}

std::string StatusPacer::TakeHeld() {
    std::string line;
    line.swap(held_);
    return line;
}
