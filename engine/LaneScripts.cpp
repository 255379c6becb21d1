/*
 * Derives the name and the text of a lane's script from the batch script, by string work alone.
 */
#include "engine/LaneScripts.h"

#include "base/PathParts.h"

namespace {

// The code page line and the search path line.
constexpr std::size_t kSetUpLines = 2;

}  // namespace

std::string LaneScriptPath(const std::string& scriptPath, std::size_t lane) {
    const std::string extension = SplitPath(scriptPath).extension;
    // A path without an extension still gets one the interpreter runs: "run" gives "run.lane1.bat"
    // for lane 1.
    return WithoutExtension(scriptPath) + ".lane" + std::to_string(lane) + (extension.empty() ? ".bat" : extension);
}

std::string LaneScriptText(const std::vector<std::string>& all, const std::vector<std::size_t>& lines) {
    std::string text;
    // A script of fewer than two lines gives what it has.
    for (std::size_t i = 0; i < kSetUpLines && i < all.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += all[i];
    }
    for (std::size_t line : lines) {
        if (line < all.size()) text += "\r\n" + all[line];
    }
    return text;
}
