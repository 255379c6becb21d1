#pragma once

#include <string>

// Lists the files named in `namesFile` (all the files of `folder`) in one
// launch of the program, `runs` times each way, alternating: with one Add
// through the file dialog, and with Add folder on `folder`; the list is
// cleared between. Each is timed from the dialog's Open or OK to the last row.
// Prints "folder <run> <Add dialog ms> <Add folder ms>".
int RunFolderBench(const std::string& programExe, const std::string& folder, const std::string& namesFile, int runs);
