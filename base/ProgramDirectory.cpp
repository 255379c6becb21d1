#include "base/ProgramDirectory.h"

#include <windows.h>

#include "base/AnsiText.h"

std::string GetProgramDirectory() {
    static const std::string directory = [] {
        char buffer[1040] = "";
        const DWORD length = ::GetModuleFileNameA(nullptr, buffer, sizeof buffer);
        std::string path(buffer, length < sizeof buffer ? length : 0);
        const std::size_t slash = FindLastChar(path, '\\');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }();
    return directory;
}

std::string GetProgramFolder() {
    std::string folder = GetProgramDirectory();
    if (!folder.empty()) folder.pop_back();
    return folder;
}
