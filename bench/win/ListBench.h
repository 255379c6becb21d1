#pragma once

#include <string>

// Fills the program's file list with the files named in `namesFile` (files of
// `folder`), `firstBatch` names with the first Add command and `batch` with
// each further one, and reports the time each Add
// took from Open to its last row, and the memory of the program before and
// after, beside that of the minimal dialog program.
// Prints "add <batch> <files> <ms>", "rows <n>" and "memory_<when> <peak kB> <working set kB> <private kB>".
int RunListBench(const std::string& programExe, const std::string& minimalExe, const std::string& folder,
                 const std::string& namesFile, int firstBatch, int batch);
