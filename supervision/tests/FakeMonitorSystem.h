// The batch monitor's system in a native test: a log kept in memory, a clock
// the test sets, files that are only their stamps (with identities by their
// text), the converted files and the removals recorded. Also a journal and a
// progress sink that record what they are told.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "supervision/BatchMonitorSystem.h"
#include "supervision/BatchProgress.h"
#include "supervision/journal/RunJournalSink.h"

class FakeMonitorSystem : public BatchMonitorSystem {
public:
    // The run starts at this file time; what its encoders write is stamped later.
    static constexpr std::uint64_t kRunStart = 1000;
    static constexpr std::uint64_t kWrittenByRun = 2000;

    bool OpenLog(const std::string& path, bool continues) override {
        logPath = path;
        logContinued = continues;
        logOpen = logOpens;
        return logOpens;
    }
    bool WriteLog(const std::string& text) override {
        if (!logOpen || writesFail) return false;
        log += text;
        return true;
    }
    void CloseLog() override { logOpen = false; }

    LocalClockTime LocalTime() override { return clock; }
    double SteadySeconds() override { return seconds; }
    double SteadyMilliseconds() override { return milliseconds; }
    std::uint64_t FileTimeNow() override { return kRunStart; }

    OutputStamp Stamp(const std::string& path, bool) override {
        const auto found = files.find(path);
        return found != files.end() ? found->second : OutputStamp();
    }
    FileIdentity Identify(const std::string& path) override { return IdentifyByText(path); }
    bool Remove(const std::string& path) override {
        if (removalFails) return false;
        files.erase(path);
        removed.push_back(path);
        return true;
    }
    OutputPlace InspectPlace(const std::string&, const std::string&, const OutputStamp&) override { return place; }
    OutputFindings InspectOutput(const std::string& path, std::uint64_t runStart, bool& reportAsked) override {
        reportAsked = reportsReadable;
        const OutputStamp stamp = Stamp(path, false);
        OutputFindings found;
        found.exists = stamp.exists;
        found.size = stamp.size;
        found.writtenDuringRun = stamp.writeTime >= runStart;
        return found;
    }
    bool CanReadOutputReports() override { return reportsReadable; }
    ConvertedFileReport FinishConverted(const PlannedFile& file, const ConvertedFileSteps&, RunJournalSink*) override {
        converted.push_back(file.output);
        return {};
    }
    // The string table's text of `id` is "<id>:%1".
    std::string LocalText(int id) override { return std::to_string(id) + ":%1"; }
    std::wstring Wide(const std::string& text) override { return std::wstring(text.begin(), text.end()); }

    // A file as an encoder of the run leaves it.
    void Write(const std::string& path, std::uint64_t size = 4096) { files[path] = {true, size, kWrittenByRun, {}}; }
    // A file that was there before the run.
    void Keep(const std::string& path, std::uint64_t size = 4096) { files[path] = {true, size, 1, {}}; }

    std::string log;
    std::string logPath;
    bool logContinued = false;
    bool logOpens = true;
    bool logOpen = false;
    bool writesFail = false;
    LocalClockTime clock{2027, 1, 4, 8, 30, 5};
    double seconds = 0;
    double milliseconds = 0;
    std::map<std::string, OutputStamp> files;
    bool removalFails = false;
    std::vector<std::string> removed;
    std::vector<std::string> converted;
    OutputPlace place;
    bool reportsReadable = true;
};

// The journal's calls, one line each.
class RecordingJournal : public RunJournalSink {
public:
    explicit RecordingJournal(std::vector<std::string>& calls) : calls_(calls) {}

    void Begin(const BatchPlan& plan, const std::vector<OutputStamp>& before) override {
        calls_.push_back("begin " + std::to_string(plan.files.size()) + " files, " + std::to_string(before.size()) +
                         " stamps");
    }
    void RunStarted(const std::string& jobName) override { calls_.push_back("run started " + jobName); }
    void AddWaitingRows(const std::vector<std::string>& inputs, const std::vector<int>&) override {
        calls_.push_back("waiting " + std::to_string(inputs.size()));
    }
    void FileStarted(std::size_t file) override { calls_.push_back("started " + std::to_string(file)); }
    void FileEnded(std::size_t file, std::optional<std::uint32_t> exitCode, const std::string&,
                   const FileVerdict& verdict) override {
        calls_.push_back("ended " + std::to_string(file) + " exit " +
                         (exitCode ? std::to_string(*exitCode) : std::string("unknown")) + " " +
                         ResultWord(verdict.result));
    }
    void FileVerdictGiven(std::size_t file, const FileVerdict& verdict) override {
        calls_.push_back("verdict " + std::to_string(file) + " " + verdict.reason);
    }
    void OutputRedated(const std::string& output) override { calls_.push_back("redated " + output); }
    void SourceToRecycleBin(const std::string& source) override { calls_.push_back("recycled " + source); }
    void RunEnded(const std::vector<std::string>& removed) override {
        calls_.push_back("run ended, " + std::to_string(removed.size()) + " removed");
    }
    bool Written() const override { return true; }
    const std::string& Path() const override { return path_; }

private:
    std::vector<std::string>& calls_;
    std::string path_ = "D:\\out\\run.journal";
};

// Each report recorded, with whether some file had failed by then.
class RecordingProgress : public BatchProgressSink {
public:
    void RecordProgress(const BatchProgressReport& progress, bool someFileFailed) override {
        reports.push_back(progress);
        failed.push_back(someFileFailed);
    }

    std::vector<BatchProgressReport> reports;
    std::vector<bool> failed;
};
