// An output file as found on disk at one moment: enough to tell later whether
// it is still the same file, unchanged, and whether a run wrote it meanwhile.
// No Win32 here.
#pragma once

#include <cstdint>
#include <optional>

#include "base/FileIdentity.h"

struct OutputStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;  // the system's file time: 100 ns since 1601 (UTC)
    std::optional<FileId> id;     // only where it was asked for
};

// The file that `before` saw was created, truncated or rewritten by the time
// of `now`: it is there now, and was not, or is not the same bytes any more.
bool ChangedSince(const OutputStamp& before, const OutputStamp& now);
