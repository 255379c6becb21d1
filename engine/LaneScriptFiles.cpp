/*
 * Saves one script per lane, then deletes higher-numbered ones from an earlier run.
 */
#include "engine/LaneScriptFiles.h"

#include <windows.h>

#include "engine/LaneScripts.h"
#include "engine/ScriptFile.h"

bool WriteLaneScripts(const std::string& scriptPath, const std::vector<std::string>& texts, std::string& failedPath) {
    for (std::size_t lane = 0; lane < texts.size(); ++lane) {
        const std::string path = LaneScriptPath(scriptPath, lane + 1);
        // The first failure ends the run of writes: scripts already written stay, and the
        // leftovers are not removed.
        if (!WriteScriptFile(path, texts[lane])) {
            failedPath = path;
            return false;
        }
    }
    // Lanes are numbered without gaps: the first one missing ends the leftovers.
    for (std::size_t lane = texts.size() + 1; ::DeleteFileA(LaneScriptPath(scriptPath, lane).c_str()); ++lane) {
    }
    return true;
}
