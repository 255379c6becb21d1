#pragma once

#include <string>

// Launch to main window shown, for the program, a minimal dialog program and
// the program's main window alone (its template shown by the minimal
// program), in turn `runs` times each after one warm-up of all three.
// Prints "startup <run> <program ms> <minimal ms> <main window alone ms>"; 0 on success.
int RunStartupBench(const std::string& programExe, const std::string& minimalExe, const std::string& windowExe,
                    int runs);
