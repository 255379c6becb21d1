// Writing the batch script file.
#pragma once

#include <string>

// Creates or empties the file at `path` and writes `text` into it, shared for
// reading and writing. False when the file cannot be created or not all of the
// text was written; a file that cannot be created keeps what it held.
bool WriteScriptFile(const std::string& path, const std::string& text);

// The whole of the script at `path` (a script of several megabytes is no
// script this program runs: false then, as when it cannot be read).
bool ReadScriptFile(const std::string& path, std::string& text);
