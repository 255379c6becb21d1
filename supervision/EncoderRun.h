// Starting and stopping a conversion run: the batch script runs hidden in a
// console of its own (or the scripts of its lanes, each in its own), its
// output is read into the run's status, and its end is posted to the main
// window (which switches its controls on and may offer the shutdown countdown).
#pragma once

#include <memory>
#include <string>
#include <vector>

// Result codes of RunEncoderProcess.
constexpr int kRunPipeFailed = -4;
constexpr int kRunPipeDuplicateFailed = -5;
constexpr int kRunProcessFailed = -6;
// The script's own name holds a percent sign and has no short name without one:
// the interpreter would expand it.
constexpr int kRunScriptNameUnusable = -7;
constexpr int kRunWorkerFailed = -8;

// Starts the batch script at `scriptPath` (at most 259 characters; a longer
// path is refused, never cut). 0 when the script runs and its three worker
// threads have started; a negative code otherwise. With kRunWorkerFailed the
// script keeps running and Stop can still end it.
int RunEncoderProcess(const char* scriptPath);

class BatchMonitor;
// The same, with the batch that follows the run's progress, log and results.
int RunEncoderProcess(const char* scriptPath, std::shared_ptr<BatchMonitor> batch);

// The same with one interpreter a lane, each running its own script (all in
// one folder's run, at most kMostLanes): several files convert at once. The
// run ends when its last lane ends.
int RunEncoderLanes(const std::vector<std::string>& scriptPaths, std::shared_ptr<BatchMonitor> batch);

// True while Stop has a run to act on: a run that is going, or one that ended
// by itself and still holds its handles.
bool IsEncoderRunHeld();

// Ends the held run: every process of it, and only those, is terminated; its
// worker threads end; its handles are released. No countdown follows. 0.
int StopEncoderRun();
