#include "engine/LaneScripts.h"

#include "base/AnsiText.h"
#include "engine/ScriptLines.h"

namespace {

// The code page line and the search path line.
constexpr std::size_t kSetUpLines = 2;

}  // namespace

std::string LaneScriptPath(const std::string& scriptPath, std::size_t lane) {
    const std::size_t folderEnd = FindLastChar(scriptPath, '\\');
    const std::size_t dot = FindLastChar(scriptPath, '.');
    const bool hasExtension = dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
    const std::string stem = hasExtension ? scriptPath.substr(0, dot) : scriptPath;
    const std::string extension = hasExtension ? scriptPath.substr(dot) : ".bat";
    return stem + ".lane" + std::to_string(lane) + extension;
}

std::string LaneScriptText(const std::string& script, const std::vector<std::size_t>& lines) {
    const std::vector<std::string> all = SplitScriptLines(script);
    std::string text;
    for (std::size_t i = 0; i < kSetUpLines && i < all.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += all[i];
    }
    for (std::size_t line : lines) {
        if (line < all.size()) text += "\r\n" + all[line];
    }
    return text;
}
