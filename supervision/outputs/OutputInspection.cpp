/*
 * Gathers from the disk and the media library the facts an output is judged by, without judging
 * them. InspectOutput looks into the file and leaves `place` at its defaults, which name no fault;
 * InspectPlace looks at the folder, the drive and the source, and its result has to be put there
 * by the caller.
 */
#include "supervision/outputs/OutputInspection.h"

#include <windows.h>

#include "base/AnsiText.h"
#include "base/FileIdentity.h"
#include "base/Handles.h"
#include "base/PathParts.h"
#include "media/OutputReportReader.h"
#include "supervision/outputs/OutputFiles.h"

namespace {

// Less room than this on the output's drive once an output came out short:
// the encoder ran out of it (it ends with exit code 0 all the same).
constexpr std::uint64_t kFullDiskRoom = 1024 * 1024;

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The name must be longer than the ending, so a file called just ".avi" does not count.
bool NamedAvi(const std::string& path) {
    return path.size() > 4 && EqualsIgnoreCaseAnsi(path.substr(path.size() - 4), ".avi");
}

AviStructure ReadAviFile(HANDLE file, std::uint64_t size) {
    return ReadAviStructure(size, [file](std::uint64_t offset, char* into, std::size_t count) -> std::size_t {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(offset);
        DWORD read = 0;
        // A failed seek or read is told as 0 bytes. The handle is only borrowed and must stay open
        // until ReadAviStructure returns.
        if (!::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
            !::ReadFile(file, into, static_cast<DWORD>(count), &read, nullptr)) {
            return 0;
        }
        return read;
    });
}

}  // namespace

// `sourceBefore` has to be stamped before the encoder starts; one that does not exist skips the
// source check.
OutputPlace InspectPlace(const std::string& output, const std::string& source, const OutputStamp& sourceBefore) {
    OutputPlace place;
    const std::string folder = FolderOf(output);
    place.folderReachable = folder.empty() || IsFolder(folder);
    ULARGE_INTEGER room;
    // An output without a folder goes to the current directory, which null stands for here. If the
    // call fails, the disk is not called full.
    if (place.folderReachable && ::GetDiskFreeSpaceExA(folder.empty() ? nullptr : folder.c_str(), &room, nullptr,
                                                       nullptr)) {
        place.diskFull = room.QuadPart < kFullDiskRoom;
    }
    // A line that writes its output onto its own source changes the source by writing: no fault of the source.
    if (sourceBefore.exists && !SameFile(IdentifyFile(source), IdentifyFile(output))) {
        const OutputStamp now = StampFile(source, false);
        place.sourceUnchanged = now.exists && now.size == sourceBefore.size && now.writeTime == sourceBefore.writeTime;
    }
    return place;
}

OutputFindings InspectOutput(const std::string& path, std::uint64_t runStart, bool& reportAsked) {
    OutputFindings found;
    // The 0 for the source's length keeps ReadOutputFacts from probing the duration, which the
    // report below supplies.
    const OutputFacts facts = ReadOutputFacts(path, 0, runStart);
    found.exists = facts.exists;
    found.size = facts.size;
    found.writtenDuringRun = facts.writtenDuringRun;
    // Set before the early return, so the caller gets a valid answer for a missing file too.
    reportAsked = CanReadOutputReports();
    if (!found.exists || found.size == 0) return found;
    OutputStreams streams;
    if (reportAsked && ReadOutputReport(path, streams)) {
        found.report.read = true;
        found.report.hasVideo = streams.hasVideo;
        found.report.videoSeconds = streams.videoSeconds;
        found.report.audioSeconds = streams.audioSeconds;
        found.report.width = streams.width;
        found.report.height = streams.height;
    }
    if (NamedAvi(path)) {
        const UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        // If the open fails, `avi` stays empty, which means unknown, not "no AVI".
        if (file) found.avi = ReadAviFile(file.get(), found.size);
    }
    return found;
}
