/*
 * Existence settles it first, then identity where both stamps have one, then size and write time.
 */
#include "supervision/outputs/OutputStamp.h"

bool ChangedSince(const OutputStamp& before, const OutputStamp& now) {
    if (!now.exists) return false;
    if (!before.exists) return true;
    if (before.id && now.id && !(*before.id == *now.id)) return true;
    return before.size != now.size || before.writeTime != now.writeTime;
}
