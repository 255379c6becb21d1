#include "supervision/BatchMonitor.h"

#include <algorithm>
#include <cstdio>

#include "base/AnsiText.h"
#include "engine/EncoderInterface.h"
#include "media/MediaProbe.h"
#include "media/PathParts.h"
#include "resources/resource.h"

namespace {

// File times count 100 ns; some file systems keep them to 2 s.
constexpr ULONGLONG kWriteTimeSlack = 2ULL * 10000000ULL;

std::string LocalTime(bool withDate) {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char text[32];
    if (withDate) {
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                      now.wMinute, now.wSecond);
    } else {
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    }
    return text;
}

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::string FileNameOf(const std::string& path) {
    const PathParts parts = SplitPath(path);
    return parts.baseName + parts.extension;
}

OutputFacts ReadOutputFacts(const std::string& path, int sourceSeconds, const FILETIME& runStart) {
    OutputFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return facts;
    }
    facts.exists = true;
    facts.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    facts.writtenDuringRun = Ticks(data.ftLastWriteTime) + kWriteTimeSlack >= Ticks(runStart);
    // Only a known source duration has anything to compare with.
    if (sourceSeconds > 0 && facts.size > 0) facts.seconds = ReadReportedDuration(path);
    return facts;
}

}  // namespace

BatchMonitor::BatchMonitor(BatchPlan plan)
    : plan_(std::move(plan)),
      progress_([this] {
          std::vector<int> durations;
          for (const PlannedFile& file : plan_.files) durations.push_back(file.sourceSeconds);
          return durations;
      }()),
      files_(plan_.files.size()) {
    ::GetSystemTimeAsFileTime(&runStart_);
    log_.reset(::CreateFileA(plan_.logPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    logWritten_ = static_cast<bool>(log_);
    Write(LogHeading(plan_.scriptPath, LocalTime(true)));
}

void BatchMonitor::Write(const std::string& text) {
    if (!log_ || text.empty()) return;
    DWORD written = 0;
    if (!::WriteFile(log_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size()) {
        logWritten_ = false;
    }
}

LogSection& BatchMonitor::CurrentSection() {
    return current_ >= 0 ? files_[static_cast<std::size_t>(current_)].section : preamble_;
}

void BatchMonitor::OnOutputLines(const std::vector<std::string>& lines) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (finished_) return;
    for (const std::string& line : lines) {
        std::string chunk = line;
        const OutputUpdate update = ParseOutputChunk(chunk.data());
        if (update.controlId == IDC_FILEINFO) StartFile(update.text);
        if (update.controlId == IDC_ENCODEINFO && current_ >= 0) {
            progress_.FilePosition(static_cast<std::size_t>(current_), ReadStatusPosition(update.text));
        }
        CurrentSection().AddLine(line);
    }
}

BatchMonitor::ErrorStream& BatchMonitor::ErrorOf(std::size_t order) {
    if (errorStreams_.size() <= order) errorStreams_.resize(order + 1);
    return errorStreams_[order];
}

// Each byte goes to the first encoder whose error output ends behind it; past
// the last that ended, to the one running. A read may hold the end of one
// encoder's output and the start of the next one's.
void BatchMonitor::OnErrorBytes(const char* bytes, std::size_t size) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (finished_) return;
    std::size_t order = 0;
    while (size > 0) {
        while (order < exits_.size() && exits_[order].errorEnd <= errorReceived_) ++order;
        std::size_t piece = size;
        if (order < exits_.size()) piece = static_cast<std::size_t>(std::min<std::uint64_t>(size, exits_[order].errorEnd - errorReceived_));
        ErrorStream& stream = ErrorOf(order);
        for (const std::string& line : stream.lines.TakeChunks(bytes, piece)) stream.section.AddLine(line);
        bytes += piece;
        size -= piece;
        errorReceived_ += piece;
    }
    WriteEndedSections(false);
}

// The echoed line names its input: the first file not started yet with that
// input (a script may convert one file twice); for a script whose echo names
// no listed file, the next in order.
void BatchMonitor::StartFile(const std::string& echoedInput) {
    std::size_t file = nextToStart_;
    for (std::size_t i = nextToStart_; i < files_.size(); ++i) {
        if (EqualsIgnoreCaseAnsi(plan_.files[i].echoedInput, echoedInput)) {
            file = i;
            break;
        }
    }
    if (file >= files_.size()) return;  // more encoder lines than the plan knows: their output stays where it is
    EndCurrentFile();
    if (!preambleWritten_) {
        Write(preamble_.TakeText());
        preambleWritten_ = true;
    }
    FileRecord& record = files_[file];
    record.state = State::Running;
    record.order = startOrder_.size();
    record.startTime = LocalTime(false);
    startOrder_.push_back(file);
    progress_.FileStarted(file);
    current_ = static_cast<long>(file);
    nextToStart_ = file + 1;
}

void BatchMonitor::EndCurrentFile() {
    if (current_ < 0) return;
    const std::size_t file = static_cast<std::size_t>(current_);
    files_[file].state = State::Ended;
    files_[file].endTime = LocalTime(false);
    progress_.FileEnded(file);
    endedUnwritten_.push_back(file);
    current_ = -1;
    WriteEndedSections(false);
}

// In the order the files ended, each once its encoder's exit is known (it
// usually is: the encoder ends before the interpreter echoes the next line),
// or, at the end, all of them.
void BatchMonitor::WriteEndedSections(bool all) {
    std::size_t written = 0;
    for (; written < endedUnwritten_.size(); ++written) {
        const std::size_t file = endedUnwritten_[written];
        FileRecord& record = files_[file];
        const bool exitSeen = record.order < exits_.size();
        // Its error output is read apart, and later: the section waits for it.
        if (!all && (!exitSeen || errorReceived_ < exits_[record.order].errorEnd)) break;
        const EncoderExit* exit = exitSeen ? &exits_[record.order] : nullptr;
        const PlannedFile& planned = plan_.files[file];
        const std::string errors = ErrorOf(record.order).section.TakeText();
        Write(LogFileHeading(file + 1, files_.size(), planned.input, planned.output, record.startTime) +
              record.section.TakeText() + (errors.empty() ? std::string() : LogErrorHeading() + errors) +
              LogFileEnding(exit != nullptr ? exit->time : record.endTime,
                            exit != nullptr && exit->known ? std::to_string(exit->code) : std::string()));
    }
    endedUnwritten_.erase(endedUnwritten_.begin(), endedUnwritten_.begin() + static_cast<long>(written));
}

void BatchMonitor::OnProcessesWatched() {
    const std::lock_guard<std::mutex> lock(mutex_);
    processesWatched_ = true;
}

void BatchMonitor::OnProcessEnded(const std::string& imagePath, bool exitCodeKnown, DWORD exitCode,
                                  std::uint64_t errorBytesUnread) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (finished_ || !EqualsIgnoreCaseAnsi(FileNameOf(imagePath), kEncoderFileName)) return;
    exits_.push_back({exitCodeKnown, exitCode, LocalTime(false), errorReceived_ + errorBytesUnread});
    if (exitCodeKnown && exitCode != 0) someFileFailed_ = true;
    WriteEndedSections(false);
}

BatchProgressReport BatchMonitor::Progress() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return progress_.Report(static_cast<double>(::GetTickCount64()) / 1000.0);
}

bool BatchMonitor::SomeFileFailed() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return someFileFailed_;
}

FileResult BatchMonitor::ResultOf(std::size_t file, bool stoppedByUser, long interrupted) const {
    const FileRecord& record = files_[file];
    if (record.state == State::Waiting) return FileResult::NotConverted;
    if (stoppedByUser && static_cast<long>(file) == interrupted) return FileResult::NotConverted;
    // Echoed, but its encoder never ran: the run ended right after the echo.
    if (processesWatched_ && record.order >= exits_.size()) return FileResult::NotConverted;
    const PlannedFile& planned = plan_.files[file];
    return JudgeOutput(planned.sourceSeconds, ReadOutputFacts(planned.output, planned.sourceSeconds, runStart_));
}

BatchOutcome BatchMonitor::Finish(bool stoppedByUser) {
    const std::lock_guard<std::mutex> lock(mutex_);
    BatchOutcome outcome;
    if (finished_) return outcome;
    const long interrupted = current_;
    EndCurrentFile();
    if (!preambleWritten_) Write(preamble_.TakeText());
    WriteEndedSections(true);
    finished_ = true;

    Write(std::string("\r\n") + (stoppedByUser ? "Run stopped " : "Run ended ") + LocalTime(true) + "\r\nResults:\r\n");
    for (std::size_t file = 0; file < files_.size(); ++file) {
        const FileResult result = ResultOf(file, stoppedByUser, interrupted);
        const PlannedFile& planned = plan_.files[file];
        Write(LogResultLine(ResultWord(result), planned.input, planned.output));
        if (planned.row >= 0) outcome.rows.emplace_back(planned.row, result);
        switch (result) {
            case FileResult::Converted: ++outcome.tally.converted; break;
            case FileResult::Failed:
                ++outcome.tally.failed;
                outcome.tally.failedNames.push_back(FileNameOf(planned.input));
                break;
            default: ++outcome.tally.notConverted; break;
        }
    }
    for (long row : plan_.skippedRows) {
        Write(LogResultLine(ResultWord(FileResult::Skipped), "row " + std::to_string(row + 1), ""));
        outcome.rows.emplace_back(row, FileResult::Skipped);
        ++outcome.tally.skipped;
    }
    Write(std::to_string(outcome.tally.converted) + " converted, " + std::to_string(outcome.tally.failed) +
          " failed, " + std::to_string(outcome.tally.skipped) + " skipped, " +
          std::to_string(outcome.tally.notConverted) + " not converted\r\n");
    outcome.logWritten = logWritten_;
    log_.reset();
    return outcome;
}
