// Conversion runs driven through the program's main window.
#pragma once

#include <string>
#include <vector>

struct RunSetup {
    std::string programExe;
    std::string inputFolder;  // the files to list
    std::string namesFile;    // their names, one a line
    std::string outputFolder; // typed into the output folder box
};

// Batch overhead: Start to the end of the run (controls enabled again),
// against the script the program wrote, run by the interpreter directly,
// alternately `runs` times each after one warm-up of both.
// Prints "batch <run> <program ms> <direct ms> <program's interpreter ms> <direct interpreter ms>".
int RunBatchBench(const RunSetup& setup, int runs);

// Several files at once: the same files run by each program of
// `programExes` in turn (each program folder's settings say how many convert
// at once), after one warm-up each, in one order and then the other, `runs`
// times. Prints "lanes <run> <ms of the first program> <ms of the second> ...".
int RunLanesBench(const RunSetup& setup, const std::vector<std::string>& programExes, int runs);

// The program's own CPU time during runs: prints, per run,
// "cpu <run> <program cpu ms> <run ms> <start wall ms> <end wall ms>"; the
// wall times let the Linux side read the CPU from /proc, since under Wine
// GetProcessTimes of another process does not agree with it.
int RunCpuBench(const RunSetup& setup, int runs);

// Stop latency: Stop pressed `delayMs` after the first encoder started; prints
// "stop <run> <to controls enabled ms> <to no process of the run ms> <wall ms at Stop> <processes before Stop>".
int RunStopBench(const RunSetup& setup, int runs, int delayMs);
