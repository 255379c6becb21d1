// Writing the lanes' scripts of a run beside its batch script.
#pragma once

#include <string>
#include <vector>

// Writes `texts[k]` as the script of lane k + 1 beside `scriptPath`, and
// removes the lane scripts an earlier run with more lanes left there. True
// when all were written; otherwise `failedPath` names the one that was not.
bool WriteLaneScripts(const std::string& scriptPath, const std::vector<std::string>& texts, std::string& failedPath);
