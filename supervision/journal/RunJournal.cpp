/*
 * Turns a run journal into text and back, and keeps its list of completed outputs. Writing uses
 * the newest version only, while reading tries each known version, newest first, and hands the
 * unwrapped body to a line reader that picks a parser by the first field. Reading is strict: one
 * line that does not fit refuses the whole journal and leaves the caller an empty one. Whatever
 * the writer produces must therefore stay within the reader's limits and line order.
 */
#include "supervision/journal/RunJournal.h"

#include <algorithm>
#include <limits>

#include "base/AnsiText.h"
#include "base/KeptText.h"

namespace {

constexpr char kKind[] = "journal";
// Version 2 adds each file's verdict, version 3 whether its line is a second
// try; journals of versions 1 and 2 are still read.
constexpr int kVersion = 3;
constexpr int kVersionWithoutSecondTries = 2;
constexpr int kVersionWithoutVerdicts = 1;
constexpr char kLineEnd[] = "\r\n";

// Fields of each kind of line, the word included.
constexpr std::size_t kRunFields = 8;
constexpr std::size_t kFileFieldsWithoutVerdict = 10;
constexpr std::size_t kFileFieldsWithoutSecondTry = 12;
constexpr std::size_t kFileFields = 13;
constexpr std::size_t kDoneFields = 6;
constexpr std::size_t kTargetFields = 3;
constexpr std::size_t kRecycleFields = 2;

// A letter's position is the numeric value of its JournalFileState, for writing and reading alike,
// so reordering either one changes what stored journals mean.
const char kStateLetters[] = {'W', 'R', 'E', 'S'};

// The separator is left out only while the line is still empty, so the first field must not be
// empty. Later empty fields keep theirs: "target" with two empty values still holds three fields.
std::string Line(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += kKeptFieldEnd;
        line += field;
    }
    return line + kLineEnd;
}

std::string Number(std::uint64_t value) { return std::to_string(value); }
std::string Flag(bool value) { return value ? "1" : "0"; }

// The limit is the largest value of the target type, so the cast below does not cut anything off;
// for an int that is 2147483647.
template <class Number>
bool ReadNumber(const std::string& text, Number& value) {
    std::uint64_t read = 0;
    if (!ReadKeptNumber(text, static_cast<std::uint64_t>(std::numeric_limits<Number>::max()), read)) return false;
    value = static_cast<Number>(read);
    return true;
}

bool ReadFlag(const std::string& text, bool& value) {
    if (text != "0" && text != "1") return false;
    value = text == "1";
    return true;
}

// A row is an index below kMostJournalFiles or exactly "-1", which is matched as text because the
// number reader works on unsigned values.
bool ReadRow(const std::string& text, long& row) {
    if (text == "-1") {
        row = -1;
        return true;
    }
    std::uint64_t read = 0;
    if (!ReadKeptNumber(text, kMostJournalFiles - 1, read)) return false;
    row = static_cast<long>(read);
    return true;
}

bool ReadState(const std::string& text, JournalFileState& state) {
    for (std::size_t i = 0; i < sizeof kStateLetters; ++i) {
        if (text.size() == 1 && text[0] == kStateLetters[i]) {
            state = static_cast<JournalFileState>(i);
            return true;
        }
    }
    return false;
}

// "-" reads as no exit code, which stays distinct from an exit code of 0.
bool ReadExitCode(const std::string& text, std::optional<std::uint32_t>& exitCode) {
    exitCode.reset();
    if (text == "-") return true;
    std::uint32_t code = 0;
    if (!ReadNumber(text, code)) return false;
    exitCode = code;
    return true;
}

// The field count is tested before any field is indexed. A false return can leave the journal
// partly filled; ReadJournalBytes clears it.
bool ReadRunLine(const std::vector<std::string>& f, RunJournal& journal) {
    if (f.size() != kRunFields || f[0] != "run") return false;
    journal.jobName = f[6];
    journal.scriptPath = f[7];
    return ReadFlag(f[1], journal.open) && ReadFlag(f[2], journal.resumable) &&
           ReadNumber(f[3], journal.ownerProcess) && ReadNumber(f[4], journal.ownerStart) &&
           ReadNumber(f[5], journal.runStart);
}

// `targetKnown` also refuses a second target line. The folder and the mark may both be empty.
bool ReadTargetLine(const std::vector<std::string>& f, RunJournal& journal) {
    if (f.size() != kTargetFields || journal.targetKnown) return false;
    journal.targetKnown = true;
    journal.outputFolder = f[1];
    journal.mark = f[2];
    return true;
}

// A verdict: "-" for none, "C" converted, "F" failed, each with "E" behind
// when the encoder ended with exit code 0; then the reason.
std::string VerdictField(const std::optional<FileVerdict>& verdict) {
    if (!verdict) return "-";
    // Any result other than Converted is written as "F". A converted file whose encoder ended with
    // 0 gives "CE", a failed one with another exit code "F".
    std::string field = verdict->result == FileResult::Converted ? "C" : "F";
    if (verdict->encoderEndedWell) field += "E";
    return field;
}

// The reason is the user's words: no field or line ends in it.
std::string ReasonField(const std::optional<FileVerdict>& verdict) {
    std::string reason = verdict ? verdict->reason : std::string();
    for (char& c : reason) {
        // The cast keeps bytes from 0x80 up, letters in an ANSI code page, from counting as
        // negative and being blanked where char is signed. A tab between two words becomes a
        // space.
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return reason;
}

bool ReadVerdict(const std::string& field, const std::string& reason, std::optional<FileVerdict>& verdict) {
    verdict.reset();
    // Only a reason the writer could have produced is accepted, so what is read writes back to the
    // same bytes. For the same reason "-" must come with an empty reason.
    if (ReasonField(FileVerdict{FileResult::Failed, false, reason}) != reason) return false;
    if (field == "-") return reason.empty();
    if (field.empty() || field.size() > 2 || (field[0] != 'C' && field[0] != 'F')) return false;
    if (field.size() == 2 && field[1] != 'E') return false;
    verdict = FileVerdict{field[0] == 'C' ? FileResult::Converted : FileResult::Failed, field.size() == 2, reason};
    return true;
}

bool ReadFileLine(const std::vector<std::string>& f, int version, JournalFile& file) {
    // Versions 1, 2 and 3 have 10, 12 and 13 fields. The exact count is required first, since the
    // verdict and second-try fields are indexed below only for versions that hold them.
    const std::size_t fields = version == kVersion                    ? kFileFields
                               : version == kVersionWithoutSecondTries ? kFileFieldsWithoutSecondTry
                                                                       : kFileFieldsWithoutVerdict;
    if (f.size() != fields || f[0] != "file") return false;
    int seconds = 0;
    const bool read = ReadRow(f[1], file.row) && ReadState(f[2], file.state) && ReadExitCode(f[3], file.exitCode) &&
                      ReadNumber(f[4], seconds) && ReadFlag(f[5], file.before.exists) &&
                      ReadNumber(f[6], file.before.size) && ReadNumber(f[7], file.before.writeTime);
    file.sourceSeconds = seconds;
    file.input = f[8];
    file.output = f[9];
    if (version != kVersionWithoutVerdicts && !ReadVerdict(f[10], f[11], file.verdict)) return false;
    if (version == kVersion && !ReadFlag(f[12], file.secondTry)) return false;
    // A row the script converts names its output; any row names its input. A
    // row added during the run waits for a run that follows, and has none yet.
    const bool outputNamed = !file.output.empty() || file.state == JournalFileState::Skipped ||
                             file.state == JournalFileState::Waiting;
    return read && !file.input.empty() && outputNamed;
}

bool ReadDoneLine(const std::vector<std::string>& f, CompletedOutput& done) {
    if (f.size() != kDoneFields || f[0] != "done" || f[5].empty()) return false;
    done.path = f[5];
    return ReadNumber(f[1], done.id.volume) && ReadNumber(f[2], done.id.index) && ReadNumber(f[3], done.size) &&
           ReadNumber(f[4], done.writeTime);
}

// A resumable run's files are the list's rows, each once, in order.
bool RowsAreTheList(const RunJournal& journal) {
    // Rows 0, 1, 2 pass; 0, 2 or a row of -1 does not.
    for (std::size_t i = 0; i < journal.files.size(); ++i) {
        if (journal.files[i].row != static_cast<long>(i)) return false;
    }
    return true;
}

bool ReadBody(const std::string& body, int version, RunJournal& journal) {
    std::size_t start = 0;
    bool runRead = false;
    while (start < body.size()) {
        const std::size_t end = body.find(kLineEnd, start);
        if (end == std::string::npos) return false;  // every line ends
        const std::vector<std::string> fields = SplitKeptFields(body.substr(start, end - start));
        // 2 is the length of kLineEnd.
        start = end + 2;
        // The first line has to be the run line, whatever word it starts with.
        if (!runRead) {
            if (!ReadRunLine(fields, journal)) return false;
            runRead = true;
        } else if (fields[0] == "target") {
            // A target line is taken only before the first file line, and file lines only before
            // the first done line. Recycle lines may stand anywhere after the run line.
            if (!journal.files.empty() || !ReadTargetLine(fields, journal)) return false;
        } else if (fields[0] == "file") {
            if (journal.files.size() >= kMostJournalFiles || !journal.completed.empty()) return false;
            journal.files.emplace_back();
            if (!ReadFileLine(fields, version, journal.files.back())) return false;
        } else if (fields[0] == "recycle") {
            // Journals of earlier versions hold none: they read as before.
            if (journal.recycled.size() >= kMostJournalFiles || fields.size() != kRecycleFields ||
                fields[1].empty()) {
                return false;
            }
            journal.recycled.push_back(fields[1]);
        } else {
            // An unknown word also ends up here and is refused by ReadDoneLine, which checks for
            // "done".
            if (journal.completed.size() >= kMostCompletedOutputs) return false;
            journal.completed.emplace_back();
            if (!ReadDoneLine(fields, journal.completed.back())) return false;
        }
    }
    // An empty body fails because no run line was read. The row order is checked only for a
    // resumable journal.
    return runRead && (!journal.resumable || RowsAreTheList(journal));
}

// Paths are compared as text without regard to case; relative or short forms of the same path are
// not resolved.
bool SamePath(const std::string& a, const std::string& b) { return EqualsIgnoreCaseAnsi(a, b); }

}  // namespace

// The lines are written in the order ReadBody demands: run, target, files, done.
std::string JournalBytes(const RunJournal& journal) {
    std::string body = Line({"run", Flag(journal.open), Flag(journal.resumable), Number(journal.ownerProcess),
                             Number(journal.ownerStart), Number(journal.runStart), journal.jobName,
                             journal.scriptPath});
    if (journal.targetKnown) body += Line({"target", journal.outputFolder, journal.mark});
    for (const JournalFile& file : journal.files) {
        // Negative seconds become 0, since Number takes an unsigned value: -1 would be written as
        // 18446744073709551615, which does not fit the int it is read into, and the whole journal
        // would be refused.
        body += Line({"file", std::to_string(file.row), std::string(1, kStateLetters[static_cast<int>(file.state)]),
                      file.exitCode ? Number(*file.exitCode) : "-", Number(static_cast<std::uint64_t>(
                                                                         std::max(file.sourceSeconds, 0))),
                      Flag(file.before.exists), Number(file.before.size), Number(file.before.writeTime), file.input,
                      file.output, VerdictField(file.verdict), ReasonField(file.verdict), Flag(file.secondTry)});
    }
    for (const CompletedOutput& done : journal.completed) {
        body += Line({"done", Number(done.id.volume), Number(done.id.index), Number(done.size),
                      Number(done.writeTime), done.path});
    }
    for (const std::string& source : journal.recycled) body += Line({"recycle", source});
    return WrapKeptText(kKind, kVersion, body);
}

bool ReadJournalBytes(const std::string& bytes, RunJournal& journal) {
    journal = RunJournal();
    std::string body;
    for (const int version : {kVersion, kVersionWithoutSecondTries, kVersionWithoutVerdicts}) {
        if (UnwrapKeptText(kKind, version, bytes, body) && ReadBody(body, version, journal)) return true;
        // A failed try may have left a target or files behind, which would make the next version's
        // lines be refused, so each try starts from an empty journal.
        journal = RunJournal();
    }
    journal = RunJournal();
    return false;
}

// An older entry goes when either its file id or its path matches, so a file known under another
// name and a new file at an old path both replace what was kept. The new entry goes to the end,
// which keeps the list in order of recording.
void RecordCompletedOutput(RunJournal& journal, const CompletedOutput& output) {
    std::vector<CompletedOutput>& completed = journal.completed;
    completed.erase(std::remove_if(completed.begin(), completed.end(),
                                   [&](const CompletedOutput& kept) {
                                       return kept.id == output.id || SamePath(kept.path, output.path);
                                   }),
                    completed.end());
    completed.push_back(output);
    // The oldest entries are dropped from the front: one over the limit removes exactly one.
    // ReadBody refuses a journal with more than the limit.
    if (completed.size() > kMostCompletedOutputs) {
        completed.erase(completed.begin(), completed.end() - static_cast<long>(kMostCompletedOutputs));
    }
}

void ForgetCompletedOutput(RunJournal& journal, const std::string& path) {
    std::vector<CompletedOutput>& completed = journal.completed;
    completed.erase(std::remove_if(completed.begin(), completed.end(),
                                   [&](const CompletedOutput& kept) { return SamePath(kept.path, path); }),
                    completed.end());
}

// The id alone is not enough, because a file rewritten in place can keep it; size and write time
// must match too. The path is not compared, so a renamed file can still match. Without an id the
// answer is false.
bool EndedWell(const RunJournal& journal, const OutputStamp& now) {
    if (!now.exists || !now.id) return false;
    return std::any_of(journal.completed.begin(), journal.completed.end(), [&](const CompletedOutput& done) {
        return done.id == *now.id && done.size == now.size && done.writeTime == now.writeTime;
    });
}

// Skipped rows count neither as files nor as ended. With states S, E, E, R, W the count grows by 4
// and the number is 3, the first file not yet ended. Once all have ended, the number is one more
// than the files counted.
JournalPosition PositionOf(const RunJournal& journal) {
    JournalPosition position;
    std::size_t ended = 0;
    for (const JournalFile& file : journal.files) {
        if (file.state == JournalFileState::Skipped) continue;
        ++position.fileCount;
        if (file.state == JournalFileState::Ended) ++ended;
    }
    position.fileNumber = ended + 1;
    return position;
}
