// The folder of the running program file, ending in a backslash, computed once.
// The settings, extended parameter, language and help files are named against it.
#pragma once

#include <string>

std::string GetProgramDirectory();

// The same folder without the final backslash (the script and encoder paths).
std::string GetProgramFolder();
