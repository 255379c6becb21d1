/*
 * Keeps one yes-or-no choice in a small wrapped text file, whose kind and version must match when
 * it is read back.
 */
#include "shell/AddFolderChoice.h"

#include <string>

#include "base/KeptFile.h"
#include "base/KeptText.h"

namespace {

constexpr char kExtension[] = ".choices";
constexpr char kKind[] = "choices";
constexpr int kVersion = 1;
constexpr char kWithSubfolders[] = "subfolders=1\r\n";
constexpr char kWithoutSubfolders[] = "subfolders=0\r\n";
constexpr std::size_t kLargestFile = 4096;

}  // namespace

bool LoadSubfoldersChoice() {
    const std::string path = KeptFilePath(kExtension);
    std::string bytes, body;
    // An absent, unreadable or unrecognised file counts as no choice yet, which means yes.
    if (path.empty() || !ReadWholeFile(path, bytes, kLargestFile) || !UnwrapKeptText(kKind, kVersion, bytes, body)) {
        return true;
    }
    // Only the exact "subfolders=0" line, with its line ending, means no.
    return body != kWithoutSubfolders;
}

void SaveSubfoldersChoice(bool subfolders) {
    const std::string path = KeptFilePath(kExtension);
    if (!path.empty()) ReplaceFileWhole(path, WrapKeptText(kKind, kVersion, subfolders ? kWithSubfolders : kWithoutSubfolders));
}
