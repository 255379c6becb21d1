// What the batch monitor asks of the system: the log file, the clock, the
// files on disk and the localised texts. The monitor is given one; the
// program's is the Windows one (BatchMonitorWindows.cpp), a test's a fake.
// No Win32 here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/FileIdentity.h"
#include "supervision/BatchPlan.h"
#include "supervision/journal/RunJournalSink.h"
#include "supervision/outputs/ConvertedFile.h"
#include "supervision/outputs/OutputCheck.h"
#include "supervision/outputs/OutputStamp.h"

// The local date and time, to the second.
struct LocalClockTime {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
};

class BatchMonitorSystem {
public:
    virtual ~BatchMonitorSystem() = default;

    // The run's log: opened once, anew or (`continues`) after what it holds;
    // false when it cannot be. A write is false unless all of it was written.
    virtual bool OpenLog(const std::string& path, bool continues) = 0;
    virtual bool WriteLog(const std::string& text) = 0;
    virtual void CloseLog() = 0;

    virtual LocalClockTime LocalTime() = 0;
    virtual double SteadySeconds() = 0;       // for the time left
    virtual double SteadyMilliseconds() = 0;  // finer, for the check of one output
    virtual std::uint64_t FileTimeNow() = 0;  // as file times count: 100 ns since 1601 (UTC)

    // The file at `path` as it is now; its id only when `withId`.
    virtual OutputStamp Stamp(const std::string& path, bool withId) = 0;
    virtual FileIdentity Identify(const std::string& path) = 0;
    // Removes a file that did not finish; true once it is gone.
    virtual bool Remove(const std::string& path) = 0;
    // What the output check looks at (supervision/outputs/OutputInspection.h).
    virtual OutputPlace InspectPlace(const std::string& output, const std::string& source,
                                     const OutputStamp& sourceBefore) = 0;
    virtual OutputFindings InspectOutput(const std::string& path, std::uint64_t runStart, bool& reportAsked) = 0;
    virtual bool CanReadOutputReports() = 0;
    // What is done with a converted file (supervision/outputs/ConvertedFile.h).
    virtual ConvertedFileReport FinishConverted(const PlannedFile& file, const ConvertedFileSteps& steps,
                                                RunJournalSink* journal) = 0;

    // A string of the string table, as the language file or the table has it.
    virtual std::string LocalText(int id) = 0;
    // Text of the code page in UTF-16.
    virtual std::wstring Wide(const std::string& text) = 0;
};

// The system's own (Windows builds only).
std::unique_ptr<BatchMonitorSystem> WindowsMonitorSystem();
