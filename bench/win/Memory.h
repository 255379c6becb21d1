#pragma once

#include <windows.h>

// Prints "<label> <peak working set kB> <working set kB> <private bytes kB>" of a process.
void ReportMemory(const char* label, HANDLE process);
