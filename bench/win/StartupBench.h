#pragma once

#include <string>

// Launch to main window shown, for the program and for a minimal dialog
// program, alternately `runs` times each after one warm-up of both.
// Prints "startup <run> <program ms> <minimal ms>"; 0 on success.
int RunStartupBench(const std::string& programExe, const std::string& minimalExe, int runs);
