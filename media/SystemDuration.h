// The first source of a file's duration: the system's media framework
// (DirectShow on Windows). Platforms without one report nothing.
#pragma once

#include <string>

// Whole seconds, rounded down; 0 when the framework cannot play the file.
int ReadSystemDuration(const std::string& path);
