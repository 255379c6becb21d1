/*
 * Finds the running program's folder on the first call and keeps it.
 */
#include "base/ProgramDirectory.h"

#include <windows.h>

#include "base/PathParts.h"

std::string GetProgramDirectory() {
    static const std::string directory = [] {
        char buffer[1040] = "";
        const DWORD length = ::GetModuleFileNameA(nullptr, buffer, sizeof buffer);
        // A length that fills the buffer means a cut path; like a failure's 0, it gives an empty
        // folder.
        std::string path(buffer, length < sizeof buffer ? length : 0);
        return FolderOf(path);
    }();
    return directory;
}

std::string GetProgramFolder() {
    std::string folder = GetProgramDirectory();
    if (!folder.empty()) folder.pop_back();
    return folder;
}
