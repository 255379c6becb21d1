#include "media/ListedFile.h"

#include "base/CodePageNames.h"
#include "base/FileChecks.h"
#include "base/PathParts.h"

namespace {

constexpr const wchar_t* kSubtitleExtensions[] = {L".smi", L".sub", L".ssa", L".srt"};

// Looked for by the real name, so a video reached through its short name
// finds the subtitle its user put beside it; the subtitle is reached the same
// way, and one that cannot be reached counts as missing.
void FindSubtitle(const std::wstring& realPath, _tagVexiFileList& entry) {
    const std::wstring stem = WideWithoutExtension(realPath);
    for (const wchar_t* extension : kSubtitleExtensions) {
        std::string subtitlePath;
        if (!FileExists(stem + extension) || ToListPath(stem + extension, subtitlePath) != AnsiPathRefusal::None) {
            continue;
        }
        entry.sListSubExt = ToAnsiNameReplacing(extension);
        entry.iListHasSub = 1;
        // Kept only when it cannot be made from the video's path.
        if (subtitlePath != WithoutExtension(entry.sListFilePath) + entry.sListSubExt) {
            entry.sListSubPath = subtitlePath;
        }
        return;
    }
    entry.sListSubExt.clear();
    entry.iListHasSub = 0;
}

}  // namespace

AnsiPathRefusal ToListPath(const std::wstring& realPath, std::string& listPath) {
    return ToReachableAnsiPath(realPath, listPath);
}

_tagVexiFileList NewListEntry(const std::wstring& realPath, const std::string& listPath) {
    _tagVexiFileList entry;
    entry.sListFilePath = listPath;
    if (AnsiToWide(listPath) != realPath) entry.wsListRealPath = realPath;
    // The real name as the code page holds it; the output is named after it.
    entry.sListFileName =
        entry.wsListRealPath.empty() ? FileNameOf(listPath) : ToAnsiNameReplacing(WideFileNameOf(realPath));
    FindSubtitle(realPath, entry);
    return entry;
}

std::wstring RealPathOf(const _tagVexiFileList& entry) {
    return entry.wsListRealPath.empty() ? AnsiToWide(entry.sListFilePath) : entry.wsListRealPath;
}

std::wstring RealNameOf(const _tagVexiFileList& entry) { return WideFileNameOf(RealPathOf(entry)); }
