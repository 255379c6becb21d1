#include "supervision/outputs/OutputFiles.h"

#include <windows.h>

#include "media/MediaProbe.h"

namespace {

// File times count 100 ns; some file systems keep them to 2 s.
constexpr std::uint64_t kWriteTimeSlack = 2ULL * 10000000ULL;

std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

OutputStamp StampFile(const std::string& path, bool withId) {
    OutputStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.writeTime = Ticks(data.ftLastWriteTime);
    if (withId) stamp.id = IdentifyFile(path).file;
    return stamp;
}

std::uint64_t FileTimeNow() {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return Ticks(now);
}

OutputFacts ReadOutputFacts(const std::string& path, int sourceSeconds, std::uint64_t runStart) {
    OutputFacts facts;
    const OutputStamp stamp = StampFile(path, false);
    if (!stamp.exists) return facts;
    facts.exists = true;
    facts.size = stamp.size;
    // An output left by an earlier run proves nothing.
    facts.writtenDuringRun = stamp.writeTime + kWriteTimeSlack >= runStart;
    // Only a known source duration has anything to compare with.
    if (sourceSeconds > 0 && facts.size > 0) facts.seconds = ReadReportedDuration(path);
    return facts;
}
