// For the pause tests: a batch script run by the real cmd.exe in a job of its
// own, as a run's interpreter is, its output going into a file; and what a
// test asks of the threads and processes of such a job.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/Handles.h"

class ScriptJob {
public:
    // Starts cmd.exe on `script` in a new job whose processes report to
    // Port(); the interpreter's standard output and error go to `outputPath`.
    // Started() tells whether it runs.
    ScriptJob(const std::string& script, const std::string& outputPath);
    // Terminates whatever of the job still runs.
    ~ScriptJob();
    ScriptJob(const ScriptJob&) = delete;
    ScriptJob& operator=(const ScriptJob&) = delete;

    bool Started() const { return static_cast<bool>(interpreter_); }
    HANDLE Job() const { return job_.get(); }
    HANDLE Port() const { return port_.get(); }
    HANDLE Interpreter() const { return interpreter_.get(); }

private:
    UniqueHandle job_;
    UniqueHandle port_;
    UniqueHandle interpreter_;
};

// A program started outside any job of the test, with its standard output
// and error in `outputPath`; terminated at destruction.
class OutsideProcess {
public:
    OutsideProcess(const std::string& commandLine, const std::string& outputPath);
    ~OutsideProcess();
    OutsideProcess(const OutsideProcess&) = delete;
    OutsideProcess& operator=(const OutsideProcess&) = delete;

    DWORD Id() const { return id_; }

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

// The threads of process `processId` now.
std::vector<DWORD> ThreadsOf(DWORD processId);

// How many times thread `threadId` is suspended (-1 when it cannot be asked).
int SuspendCountOf(DWORD threadId);

// True when the process has ended (or is gone).
bool ProcessEnded(DWORD processId);

// The size of the file at `path`; -1 when it does not exist.
long long FileSizeOf(const std::string& path);
