// The scripts of a run that converts several files at once: each lane's
// interpreter runs a script of its own beside VexiConvert.bat, holding that
// script's two set-up lines and the lane's rows. VexiConvert.bat itself stays
// the one script a user can read and run again. No Win32 here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ConvertScript.h"

// The script of lane `lane` (counted from 1) beside `scriptPath`: its name
// with ".lane<n>" before the extension, "VexiConvert.lane2.bat" for lane 2.
std::string LaneScriptPath(const std::string& scriptPath, std::size_t lane);

// The set-up lines of `script` followed by the lines of its rows `rows` (list
// rows, counted from 0), in that order; CR LF between lines and none after
// the last, as in the script itself. Rows past the end are left out.
std::string LaneScriptText(const ConvertScript& script, const std::vector<std::size_t>& rows);
