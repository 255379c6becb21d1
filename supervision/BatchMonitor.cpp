/*
 * Turns the events of a batch run into a verdict for each planned file, a log and progress
 * reports. Output lines tell which file a lane started and process ends tell how its encoder
 * finished; they arrive independently and are matched by number, the lane's nth started file with
 * its nth encoder exit. A file is judged once both are known, but its log section also waits for
 * its error output. One mutex guards this state: the entry points take it and their helpers expect
 * it held. Finish settles what is left, and later events no longer reach the files or the log.
 */
#include "supervision/BatchMonitor.h"

#include <algorithm>
#include <cstdio>

#include "base/AnsiText.h"
#include "base/CodePageNames.h"
#include "base/PathParts.h"
#include "base/TextTemplate.h"
#include "engine/EncoderInterface.h"
#include "supervision/outputs/OutputCheck.h"
#include "supervision/outputs/OutputRemover.h"

namespace {

// A file as the summary names it: by its real name, which the code page may not
// hold. The log names it as the script does, among the interpreter's echoes of it.
std::wstring ShownName(BatchMonitorSystem& system, const PlannedFile& file) {
    return file.realPath.empty() ? system.Wide(FileNameOf(file.input)) : WideFileNameOf(file.realPath);
}

// A verdict's reason as the window shows it, in the program's language.
std::string ShownReason(BatchMonitorSystem& system, const OutputVerdict& verdict) {
    // A fault with text id 0 has no template; its first value, if there is one, is the reason
    // itself.
    const int textId = FaultTextId(verdict.fault);
    if (textId == 0) return verdict.values.empty() ? std::string() : verdict.values[0];
    return FillTextTemplate(system.LocalText(textId), verdict.values);
}

// One check for all monitors of the process. It starts empty, and Judge then skips it.
ExtraOutputCheck& ExtraCheckInUse() {
    static ExtraOutputCheck check;
    return check;
}

}  // namespace

// Giving an empty function turns the extra check off again.
void ReplaceExtraOutputCheck(ExtraOutputCheck check) { ExtraCheckInUse() = std::move(check); }

BatchMonitor::BatchMonitor(BatchPlan plan, std::unique_ptr<RunJournalSink> journal, bool continuesLog,
                           ConvertedFileSteps steps, std::unique_ptr<BatchMonitorSystem> system)
    : system_(std::move(system)),
      plan_(std::move(plan)),
      progress_([this] {
          // Reads the member plan_, as the parameter has been moved from by now. plan_ must
          // therefore be declared before progress_, since members are initialised in the order of
          // their declaration.
          std::vector<int> durations;
          for (const PlannedFile& file : plan_.files) durations.push_back(file.sourceSeconds);
          return durations;
      }()),
      files_(plan_.files.size()),
      journal_(std::move(journal)),
      steps_(steps) {
    // A plan without lanes runs every file in one, in order.
    if (plan_.lanes.empty()) {
        // Three files, for example, become the single lane {0, 1, 2}.
        plan_.lanes.emplace_back();
        for (std::size_t file = 0; file < plan_.files.size(); ++file) plan_.lanes[0].push_back(file);
    }
    // Unless there is exactly one script for each lane, all lanes are named by the plan's main
    // script. WritePreamble can then index laneScripts by lane without a check.
    if (plan_.laneScripts.size() != plan_.lanes.size()) plan_.laneScripts.assign(plan_.lanes.size(), plan_.scriptPath);
    lanes_.resize(plan_.lanes.size());
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
        for (std::size_t file : plan_.lanes[lane]) {
            // An index past the file list is dropped here, so the rest of the class can use a
            // lane's files as indexes unchecked.
            if (file >= files_.size()) continue;
            files_[file].lane = lane;
            lanes_[lane].files.push_back(file);
        }
    }
    runStart_ = system_->FileTimeNow();
    logOpen_ = system_->OpenLog(plan_.logPath, continuesLog);
    // Starts as whether the log opened; one failed write makes it false for good, and Finish
    // reports it.
    logWritten_ = logOpen_;
    Write(LogHeading(plan_.scriptPath, LocalTimeText(true)));
    for (const PlannedFile& file : plan_.files) {
        // Taken before any encoder writes, so the monitor must be built before the scripts start.
        // Finish hands the output's stamp to the remover, and Judge uses the source's stamp to
        // look at the file's place; both lists have one entry for each planned file.
        before_.push_back(system_->Stamp(file.output, false));
        sourcesBefore_.push_back(system_->Stamp(file.input, false));
    }
    if (journal_) journal_->Begin(plan_, before_);
}

BatchMonitor::~BatchMonitor() = default;

std::vector<BatchMonitor::ConvertingFile> BatchMonitor::ConvertingFiles() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ConvertingFile> converting;
    // After Finish the answer is empty, and so is a lane's part between two files, when its
    // current is -1.
    if (finished_) return converting;
    for (const Lane& lane : lanes_) {
        if (lane.current < 0) continue;
        const std::size_t file = static_cast<std::size_t>(lane.current);
        if (files_[file].state != State::Running) continue;
        converting.push_back({plan_.files[file].row, files_[file].percent});
    }
    return converting;
}

void BatchMonitor::AddToLog(const std::string& text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!finished_) Write(text);
}

// Needs the lock held, except in the constructor, where no other thread knows the object yet.
// Without an open log the text is dropped silently.
void BatchMonitor::Write(const std::string& text) {
    if (!logOpen_ || text.empty()) return;
    if (!system_->WriteLog(text)) logWritten_ = false;
}

// Gives a time such as "07:08:09", with the date in front when asked; the fixed widths keep the
// log's lines aligned.
std::string BatchMonitor::LocalTimeText(bool withDate) {
    const LocalClockTime now = system_->LocalTime();
    char text[64];
    if (withDate) {
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.year, now.month, now.day, now.hour,
                      now.minute, now.second);
    } else {
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.hour, now.minute, now.second);
    }
    return text;
}

// Under the lock, so that the sink never takes an older report after a newer one.
void BatchMonitor::RecordProgress() {
    // The sink is held weakly, so its owner may drop it during the run; lock() then gives null and
    // nothing is reported.
    const std::shared_ptr<BatchProgressSink> sink = progressSink_.lock();
    if (sink) sink->RecordProgress(progress_.Report(system_->SteadySeconds()), someFileFailed_);
}

void BatchMonitor::RecordProgressInto(const std::shared_ptr<BatchProgressSink>& sink) {
    const std::lock_guard<std::mutex> lock(mutex_);
    progressSink_ = sink;
    // Reported at once, so a new sink has the present state without waiting for the next event.
    RecordProgress();
}

LogSection& BatchMonitor::CurrentSection(Lane& lane) {
    // Lines read before the lane's first file go to its preamble.
    return lane.current >= 0 ? files_[static_cast<std::size_t>(lane.current)].section : lane.preamble;
}

void BatchMonitor::OnOutputLines(std::size_t lane, const std::vector<OutputLine>& lines) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!finished_ && lane < lanes_.size()) TakeOutputLines(lane, lines);
    RecordProgress();
}

void BatchMonitor::TakeOutputLines(std::size_t lane, const std::vector<OutputLine>& lines) {
    for (const OutputLine& line : lines) {
        // Before the line is stored below, so that an encoder's echo opens its own file's section
        // and does not close the previous one's.
        if (line.parsed.kind == OutputKind::EncoderEcho) StartFile(lane, line.parsed.text);
        const long current = lanes_[lane].current;
        if (line.parsed.kind == OutputKind::StatusLine && current >= 0) {
            const double seconds = ReadStatusPosition(line.parsed.text);
            progress_.FilePosition(static_cast<std::size_t>(current), seconds);
            const int duration = plan_.files[static_cast<std::size_t>(current)].sourceSeconds;
            if (duration > 0 && seconds > 0) {
                // 30 of 120 seconds make 25. The cap of 99 keeps a file that has not ended from
                // showing as complete, for instance at 120 of 120. A source of unknown length
                // keeps the percentage it had.
                files_[static_cast<std::size_t>(current)].percent =
                    std::min(99, static_cast<int>(seconds * 100 / duration));
            }
        }
        CurrentSection(lanes_[lane]).AddLine(line.line);
    }
}

BatchMonitor::ErrorStream& BatchMonitor::ErrorOf(Lane& lane, std::size_t order) {
    // Growing the vector may move its elements, so a reference from an earlier call must not be
    // kept across this one.
    if (lane.errorStreams.size() <= order) lane.errorStreams.resize(order + 1);
    return lane.errorStreams[order];
}

// Each byte goes to the first encoder of the lane whose error output ends
// behind it; past the last that ended, to the one running. A read may hold
// the end of one encoder's output and the start of the next one's.
void BatchMonitor::OnErrorBytes(std::size_t laneIndex, const char* bytes, std::size_t size) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (finished_ || laneIndex >= lanes_.size()) return;
    Lane& lane = lanes_[laneIndex];
    std::size_t order = 0;
    while (size > 0) {
        while (order < lane.exits.size() && lane.exits[order].errorEnd <= lane.errorReceived) ++order;
        std::size_t piece = size;
        // Say 90 bytes were received, the first encoder's output ends at 100 and 30 bytes arrive:
        // 10 go to the first, then the loop moves on and the other 20 go to the second. An encoder
        // that wrote nothing ends where the one before it did and is passed over.
        if (order < lane.exits.size()) {
            const std::uint64_t left = lane.exits[order].errorEnd - lane.errorReceived;
            piece = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
        }
        ErrorStream& stream = ErrorOf(lane, order);
        // Each encoder has its own line splitter, so an unfinished last line of one is not joined
        // to the first line of the next.
        for (const std::string& line : stream.lines.TakeChunks(bytes, piece)) {
            stream.section.AddLine(line);
            if (!ShortErrorLine(line).empty()) stream.lastLine = line;
        }
        bytes += piece;
        size -= piece;
        lane.errorReceived += piece;
    }
    // These bytes may be the last that an ended file's section was waiting for.
    WriteEndedSections(false);
}

// The echoed line names its input: the lane's first file not started yet
// with that input (a script may convert one file twice); for a script whose
// echo names no listed file, the lane's next in order.
void BatchMonitor::StartFile(std::size_t laneIndex, const std::string& echoedInput) {
    Lane& lane = lanes_[laneIndex];
    std::size_t position = lane.nextToStart;
    // The search begins behind the last file started. With inputs A, B, A and the first A started,
    // an echo of A finds the third file.
    for (std::size_t i = lane.nextToStart; i < lane.files.size(); ++i) {
        if (EqualsIgnoreCaseAnsi(plan_.files[lane.files[i]].echoedInput, echoedInput)) {
            position = i;
            break;
        }
    }
    // More encoder lines than the plan knows: their output stays where it is.
    if (position >= lane.files.size()) return;
    // The interpreter echoes the next encoder line after the previous command is done, so the
    // current file is over even if its exit has not been reported yet.
    EndCurrentFile(laneIndex);
    WritePreamble(laneIndex);
    const std::size_t file = lane.files[position];
    FileRecord& record = files_[file];
    record.state = State::Running;
    // Counts the files the lane has really started, not their place in the plan. It is the index
    // of this file's entry in lane.exits and lane.errorStreams, so it must go up exactly once for
    // each start.
    record.order = lane.started++;
    record.startTime = LocalTimeText(false);
    progress_.FileStarted(file);
    lane.current = static_cast<long>(file);
    // Files skipped over on the way are not looked for again; they stay Waiting and get no verdict
    // of their own in Finish.
    lane.nextToStart = position + 1;
    if (journal_) journal_->FileStarted(file);
    // Read late, after its encoder had already ended: its end is known too.
    if (record.order < lane.exits.size()) RecordEncoderEnd(file);
}

void BatchMonitor::EndCurrentFile(std::size_t laneIndex) {
    Lane& lane = lanes_[laneIndex];
    if (lane.current < 0) return;
    const std::size_t file = static_cast<std::size_t>(lane.current);
    files_[file].state = State::Ended;
    // Stands in the log when no exit was seen; otherwise the time of the encoder's exit is used.
    files_[file].endTime = LocalTimeText(false);
    progress_.FileEnded(file);
    endedUnwritten_.push_back(file);
    lane.current = -1;
    WriteEndedSections(false);
}

// Once, before the lane's first file (or at the end, when it started none).
// With several lanes, a heading says whose lines follow.
void BatchMonitor::WritePreamble(std::size_t laneIndex) {
    Lane& lane = lanes_[laneIndex];
    if (lane.preambleWritten) return;
    lane.preambleWritten = true;
    if (lanes_.size() > 1) Write(LogLaneHeading(laneIndex + 1, lanes_.size(), plan_.laneScripts[laneIndex]));
    Write(lane.preamble.TakeText());
}

// In the order the files ended, each once its encoder's exit is known (it
// usually is: the encoder ends before the interpreter echoes the next line),
// or, at the end, all of them.
void BatchMonitor::WriteEndedSections(bool all) {
    // Stops at the first section that is not ready, even if later ones are, so the log keeps the
    // order in which the files ended. `written` counts the finished ones at the front, which are
    // then erased together.
    std::size_t written = 0;
    for (; written < endedUnwritten_.size(); ++written) {
        const std::size_t file = endedUnwritten_[written];
        FileRecord& record = files_[file];
        Lane& lane = lanes_[record.lane];
        const bool exitSeen = record.order < lane.exits.size();
        // Its error output is read apart, and later: the section waits for it.
        if (!all && (!exitSeen || lane.errorReceived < lane.exits[record.order].errorEnd)) break;
        const EncoderExit* exit = exitSeen ? &lane.exits[record.order] : nullptr;
        const PlannedFile& planned = plan_.files[file];
        ErrorStream& errorStream = ErrorOf(lane, record.order);
        // Must come before the section is put together: it may replace the reason that the check
        // line below prints.
        if (record.awaitsErrorLine) TakeErrorLine(file, errorStream.lastLine);
        const std::string errors = errorStream.section.TakeText();
        // 0 stands for a batch with a single lane; otherwise lanes are numbered from 1.
        const std::size_t laneNumber = lanes_.size() > 1 ? record.lane + 1 : 0;
        Write(LogFileHeading(file + 1, files_.size(), planned.input, planned.output, record.startTime, laneNumber) +
              record.section.TakeText() + (errors.empty() ? std::string() : LogErrorHeading() + errors) +
              LogFileEnding(exit != nullptr ? exit->time : record.endTime,
                            exit != nullptr && exit->known ? std::to_string(exit->code) : std::string()) +
              (record.checkMs >= 0 ? LogCheckLine(record.checkMs, record.logReason.empty() ? "converted"
                                                                                           : record.logReason)
                                   : std::string()));
    }
    endedUnwritten_.erase(endedUnwritten_.begin(), endedUnwritten_.begin() + static_cast<long>(written));
}

void BatchMonitor::OnProcessesWatched() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Lets VerdictOf tell an encoder that never ran from one whose end nobody was watching for.
    processesWatched_ = true;
}

void BatchMonitor::OnRunStarted(const std::string& jobName) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (journal_) journal_->RunStarted(jobName);
}

void BatchMonitor::OnProcessEnded(std::size_t laneIndex, const std::string& imagePath, bool exitCodeKnown,
                                  std::uint32_t exitCode, std::uint64_t errorBytesUnread) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The interpreter and other programs of the script end here as well; counting them would shift
    // the match between files and exits.
    if (!finished_ && laneIndex < lanes_.size() && EqualsIgnoreCaseAnsi(FileNameOf(imagePath), kEncoderFileName)) {
        TakeEncoderExit(laneIndex, exitCodeKnown, exitCode, errorBytesUnread);
    }
    RecordProgress();
}

void BatchMonitor::TakeEncoderExit(std::size_t laneIndex, bool exitCodeKnown, std::uint32_t exitCode,
                                   std::uint64_t errorBytesUnread) {
    Lane& lane = lanes_[laneIndex];
    // The end of this encoder's error output is what was received plus what still waits unread: 90
    // and 10 give 100. OnErrorBytes splits later bytes at that point.
    lane.exits.push_back({exitCodeKnown, exitCode, LocalTimeText(false), lane.errorReceived + errorBytesUnread});
    // Known already here, even if the echo of the file has not been read and it cannot be judged
    // yet.
    if (exitCodeKnown && exitCode != 0) someFileFailed_ = true;
    // The file that this encoder ran: the lane's file started as many-th (when
    // its echo has been read already; StartFile records it otherwise).
    const std::size_t order = lane.exits.size() - 1;
    for (std::size_t file : lane.files) {
        // The state is tested first because the order of a file that has not started means
        // nothing.
        if (files_[file].state == State::Waiting || files_[file].order != order) continue;
        RecordEncoderEnd(file);
        break;
    }
    // After the judging, so a section written now already has its check line.
    WriteEndedSections(false);
}

// Judged at once, while its output is as its encoder left it.
void BatchMonitor::RecordEncoderEnd(std::size_t file) {
    Judge(file);
    // Judge has just filled in the verdict, so it can be dereferenced. The reason may still be
    // refined later, which the journal learns through FileVerdictGiven.
    if (journal_) journal_->FileEnded(file, ExitCodeOf(file), plan_.files[file].output, *files_[file].verdict);
}

// Runs under the lock, including the extra check: a check that called back into the monitor would
// wait for itself. A nonzero exit code decides without a look inside the output; a code of 0 or an
// unknown one leaves the decision to the output's contents.
void BatchMonitor::Judge(std::size_t file) {
    const double start = system_->SteadyMilliseconds();
    FileRecord& record = files_[file];
    const PlannedFile& planned = plan_.files[file];
    const std::optional<std::uint32_t> exitCode = ExitCodeOf(file);
    const OutputPlace place = system_->InspectPlace(planned.output, planned.input, sourcesBefore_[file]);
    const SourceFacts source{planned.sourceSeconds, planned.sourceHasSound, planned.sourceHasVideo,
                             system_->CanReadOutputReports()};
    OutputVerdict verdict;
    FileVerdict judged;
    if (exitCode && *exitCode != 0) {
        verdict = EncoderFailure(source, place, *exitCode, "");
        // Its error output is read apart, and later: its last line is the reason once it is in.
        record.awaitsErrorLine = verdict.fault == OutputFault::EncoderEnded;
    } else {
        bool reportAsked = false;
        OutputFindings found = system_->InspectOutput(planned.output, runStart_, reportAsked);
        found.place = place;
        // One output without a report is enough to set this for the whole batch; Finish then says
        // so in the log and the tally.
        if (!reportAsked) outputsUnchecked_ = true;
        verdict = CheckOutput(source, planned.expected, found);
        // True for a known exit code of 0; an unknown code may still lead to Converted, but not to
        // this.
        judged.encoderEndedWell = exitCode.has_value();
    }
    judged.result = verdict.Converted() ? FileResult::Converted : FileResult::Failed;
    judged.reason = ShownReason(*system_, verdict);
    judged.machineFault = verdict.fault == OutputFault::DiskFull || verdict.fault == OutputFault::FolderGone ||
                          verdict.fault == OutputFault::SourceChanged;
    record.logReason = FaultLogText(verdict);
    if (judged.result == FileResult::Converted && ExtraCheckInUse()) {
        // Asked just about files that passed so far, and able to change the verdict, which is why
        // the result is looked at again below.
        ExtraCheckInUse()(planned, judged);
        record.logReason = judged.reason;
    }
    if (judged.result != FileResult::Converted) someFileFailed_ = true;
    record.verdict = judged;
    // The time spent judging, in milliseconds; WriteEndedSections prints the check line for values
    // from 0 up.
    record.checkMs = system_->SteadyMilliseconds() - start;
}

void BatchMonitor::TakeErrorLine(std::size_t file, const std::string& lastLine) {
    FileRecord& record = files_[file];
    record.awaitsErrorLine = false;
    const std::optional<std::uint32_t> exitCode = ExitCodeOf(file);
    // Without a usable line the reason given by Judge stays.
    if (lastLine.empty() || !record.verdict || !exitCode) return;
    // Source and place are left empty, as Judge has already ruled out the faults they would show.
    // Just the reason is replaced; the file stays failed.
    const OutputVerdict verdict = EncoderFailure(SourceFacts(), OutputPlace(), *exitCode, lastLine);
    record.verdict->reason = ShownReason(*system_, verdict);
    record.logReason = FaultLogText(verdict);
    if (journal_) journal_->FileVerdictGiven(file, *record.verdict);
}

void BatchMonitor::SetPaused(bool paused) {
    const std::lock_guard<std::mutex> lock(mutex_);
    paused ? progress_.Pause(system_->SteadySeconds()) : progress_.Resume(system_->SteadySeconds());
    // Reported at once, since a paused run may bring no other event that would do it.
    RecordProgress();
}

std::vector<PlannedFile> BatchMonitor::RunningFiles() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Returns copies, so the caller can use them after the lock is released.
    std::vector<PlannedFile> running;
    for (std::size_t file = 0; file < files_.size() && file < plan_.files.size(); ++file) {
        if (files_[file].state == State::Running) running.push_back(plan_.files[file]);
    }
    return running;
}

std::string BatchMonitor::JournalNotSaved() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // An empty answer means that the journal is written, or that there is none.
    return journal_ && !journal_->Written() ? journal_->Path() : std::string();
}

void BatchMonitor::CountEarlierFiles(const std::vector<int>& durations) {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_.AddFiles(durations, true);
}

void BatchMonitor::AddWaitingRows(const std::vector<std::string>& inputs, const std::vector<int>& durations) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (finished_) return;
    progress_.AddFiles(durations, false);
    if (journal_) journal_->AddWaitingRows(inputs, durations);
}

bool BatchMonitor::SomeFileFailed() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return someFileFailed_;
}

// No value has three causes: the file has not started, its encoder's exit has not been seen, or
// the exit was seen without a readable code. Callers must not take it for 0.
std::optional<std::uint32_t> BatchMonitor::ExitCodeOf(std::size_t file) const {
    const FileRecord& record = files_[file];
    const std::vector<EncoderExit>& exits = lanes_[record.lane].exits;
    if (record.state == State::Waiting || record.order >= exits.size() || !exits[record.order].known) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(exits[record.order].code);
}

FileVerdict BatchMonitor::VerdictOf(std::size_t file) {
    FileRecord& record = files_[file];
    // An interrupted file gets the default verdict even if it had been judged already.
    if (record.state == State::Waiting || record.interrupted) return {};
    // Echoed, but its encoder never ran: the run ended right after the echo.
    if (processesWatched_ && record.order >= lanes_[record.lane].exits.size()) return {};
    // Its end was never seen (no process watch): judged as it is now.
    if (!record.verdict) Judge(file);
    return *record.verdict;
}

BatchOutcome BatchMonitor::Finish(bool stoppedByUser) {
    const std::lock_guard<std::mutex> lock(mutex_);
    BatchOutcome outcome;
    // A second call gives an empty outcome and does not touch the files or the journal again.
    if (finished_) return outcome;
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
        const long current = lanes_[lane].current;
        // Marked before EndCurrentFile resets the lane's current file; afterwards it could not be
        // told which one was cut off.
        if (stoppedByUser && current >= 0) files_[static_cast<std::size_t>(current)].interrupted = true;
        EndCurrentFile(lane);
    }
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) WritePreamble(lane);
    // No more output is waited for: sections without a seen exit are written with the end time and
    // no exit code.
    WriteEndedSections(true);
    // From here on late events from the readers are ignored. Write itself still works, and the
    // results below rely on that.
    finished_ = true;

    Write(std::string("\r\n") + (stoppedByUser ? "Run stopped " : "Run ended ") + LocalTimeText(true) + "\r\nResults:\r\n");
    std::vector<std::string> sources;
    std::vector<std::string> outputs;
    for (const PlannedFile& planned : plan_.files) {
        sources.push_back(planned.input);
        outputs.push_back(planned.output);
    }
    OutputRemover remover(std::move(sources), outputs,
                          {[this](const std::string& path) { return system_->Stamp(path, true); },
                           [this](const std::string& path) { return system_->Identify(path); },
                           [this](const std::string& path) { return system_->Remove(path); }});
    std::vector<std::string> removed;
    for (std::size_t file = 0; file < files_.size(); ++file) {
        // Must come before the removal below, because a file not judged yet is judged here by its
        // output.
        const FileVerdict verdict = VerdictOf(file);
        const FileResult result = verdict.result;
        const PlannedFile& planned = plan_.files[file];
        Write(LogResultLine(ResultWord(result), planned.input, planned.output,
                            result == FileResult::Failed ? files_[file].logReason : std::string()));
        if (result == FileResult::Converted) {
            const ConvertedFileReport report = system_->FinishConverted(planned, steps_, journal_.get());
            Write(report.log);
            CountSourceFate(outcome.tally, report.fate, report.moved, ShownName(*system_, planned));
        } else {
            // No broken file under a final name: what a file that did not finish left goes.
            bool gone = false;
            // The remover's decision hides the file's verdict of the same name inside this block;
            // the row after it gets the file's again.
            const RemovalDecision verdict = remover.Remove(file, before_[file], gone);
            Write(LogRemovalLine(verdict, gone, planned.output));
            if (gone) removed.push_back(planned.output);
        }
        // A negative row means that the file has none in the list. It still counts in the tally.
        if (planned.row >= 0) {
            outcome.rows.emplace_back(planned.row, verdict);
            // rows and logReasons are filled side by side, so that one index fits both; skipped
            // rows add an empty reason for that.
            outcome.logReasons.push_back(files_[file].logReason);
        }
        CountResult(outcome.tally, result, ShownName(*system_, planned), system_->Wide(verdict.reason));
    }
    for (long row : plan_.skippedRows) {
        // Rows count from 0 inside and from 1 in the log: row 4 is written as "row 5".
        Write(LogResultLine(ResultWord(FileResult::Skipped), "row " + std::to_string(row + 1), ""));
        outcome.rows.emplace_back(row, FileVerdict{FileResult::Skipped, false, ""});
        outcome.logReasons.emplace_back();
        CountResult(outcome.tally, FileResult::Skipped, L"");
    }
    Write(std::to_string(outcome.tally.converted) + " converted, " + std::to_string(outcome.tally.failed) +
          " failed, " + std::to_string(outcome.tally.skipped) + " skipped, " +
          std::to_string(outcome.tally.notConverted) + " not converted\r\n");
    if (outputsUnchecked_) Write("The outputs could not be checked: the media library is missing.\r\n");
    outcome.tally.outputsUnchecked = outputsUnchecked_;
    if (journal_) journal_->RunEnded(removed);
    // Read after the last Write, so that a failure while writing the results counts too.
    outcome.logWritten = logWritten_;
    system_->CloseLog();
    return outcome;
}
