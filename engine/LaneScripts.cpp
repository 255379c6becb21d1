/*
 * Names each lane's script after the batch script and builds its text from the shared set-up lines
 * and that lane's rows.
 */
#include "engine/LaneScripts.h"

#include "base/PathParts.h"

std::string LaneScriptPath(const std::string& scriptPath, std::size_t lane) {
    const std::string extension = SplitPath(scriptPath).extension;
    // A script path without an extension gets .bat: "run" becomes "run.lane2.bat" for lane 2.
    return WithoutExtension(scriptPath) + ".lane" + std::to_string(lane) + (extension.empty() ? ".bat" : extension);
}

std::string LaneScriptText(const ConvertScript& script, const std::vector<std::size_t>& rows) {
    std::string text;
    for (std::size_t i = 0; i < script.setUpLines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += script.setUpLines[i];
    }
    for (std::size_t row : rows) {
        if (row < script.rows.size()) text += "\r\n" + script.rows[row].line;
    }
    return text;
}
