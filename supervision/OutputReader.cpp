#include "supervision/OutputReader.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRunState.h"
#include "supervision/WorkerReference.h"

namespace {

constexpr DWORD kOutputReadSize = 2048;
constexpr DWORD kErrorReadSize = 1024;
// The encoder writes a line per frame. After a read that emptied the pipe the
// reader waits this long (or until Stop), so each read takes many lines at
// once rather than waking the program hundreds of times a second; the pipes
// hold far more than arrives meanwhile, so the encoder never waits for the
// reader. The window shows the status line once a second anyway.
constexpr DWORD kReadPause = 250;

// Reads until the pipe breaks (every process of the lane has ended, and all
// they wrote has been read), a read fails, or Stop has taken the run. A
// failed read ends the loop rather than trying again at full speed.
template <class Consume>
void ReadUntilEnd(const EncoderRunState& run, HANDLE pipe, char* buffer, DWORD size, Consume consume) {
    // Once the run has ended, what is left is read at once: the status, the
    // log and the results get it without a pause's delay.
    const HANDLE pauseEnds[] = {run.stopEvent.get(), run.endEvent.get()};
    const DWORD pauseEndCount = run.endEvent ? 2 : 1;
    while (!run.stopped) {
        DWORD read = 0;
        const BOOL ok = ::ReadFile(pipe, buffer, size, &read, nullptr);
        if (read > 0) consume(buffer, read);
        if (!ok) return;
        if (read < size) ::WaitForMultipleObjects(pauseEndCount, pauseEnds, FALSE, kReadPause);
    }
}

}  // namespace

void RecordEncoderOutput(EncoderRunState& run, std::size_t lane, const std::vector<OutputLine>& lines) {
    // Only the latest status line shows: the others of the read are past.
    const std::string* latestStatus = nullptr;
    for (const OutputLine& line : lines) {
        if (line.parsed.kind == OutputKind::EncoderEcho) {
            run.status->RecordFileStarted(lane, line.parsed.text);
            if (run.fileStartedEvent) ::SetEvent(run.fileStartedEvent.get());
        }
        if (line.parsed.kind == OutputKind::StatusLine) latestStatus = &line.parsed.text;
    }
    if (latestStatus != nullptr) run.status->RecordStatusLine(*latestStatus);
}

DWORD WINAPI OutputReaderThread(LPVOID param) {
    const WorkerReference reference = TakeWorkerReference(param);
    EncoderRunState& run = *reference.run;
    RunLane& lane = run.lanes[reference.lane];
    char buffer[kOutputReadSize];
    ReadUntilEnd(run, lane.outputRead.get(), buffer, kOutputReadSize, [&](const char* bytes, DWORD size) {
        // Once stopped, the status keeps what it holds: the last output of the ending processes is not news.
        if (run.stopped) return;
        const std::vector<OutputLine> lines = ParseOutputLines(lane.lineStore.TakeChunks(bytes, size));
        if (run.batch) run.batch->OnOutputLines(reference.lane, lines);
        RecordEncoderOutput(run, reference.lane, lines);
    });
    // The lane has printed all it will: the rest of the run shows on.
    if (!run.stopped) run.status->RecordLaneEnded(reference.lane);
    return 0;
}

// Error output is kept only in the run's log, where the encoder's messages
// tell why a file failed. Each encoder's share is what had come when it ended
// (RunProcessWatch), so bytes are taken only as far as the pipe holds them,
// and counted, under the lane's error lock. Until the run ends the pipe is
// looked at after each pause; then what is left is taken at once.
DWORD WINAPI ErrorDrainThread(LPVOID param) {
    const WorkerReference reference = TakeWorkerReference(param);
    EncoderRunState& run = *reference.run;
    RunLane& lane = run.lanes[reference.lane];
    const HANDLE pipe = lane.errorRead.get();
    char buffer[kErrorReadSize];
    while (!run.stopped) {
        DWORD waiting = 0;
        // Fails once every writer has gone and all was read (or the pipe broke).
        if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) break;
        if (waiting == 0) {
            const bool ended = run.endEvent && ::WaitForSingleObject(run.endEvent.get(), 0) == WAIT_OBJECT_0;
            // After the end only Stop cuts the pause short: a process still
            // holding the pipe open must not make this loop spin.
            const HANDLE pauseEnds[] = {run.stopEvent.get(), run.endEvent.get()};
            ::WaitForMultipleObjects(ended || !run.endEvent ? 1 : 2, pauseEnds, FALSE, kReadPause);
            continue;
        }
        const std::lock_guard<std::mutex> lock(*lane.errorLock);
        DWORD read = 0;
        if (!::ReadFile(pipe, buffer, std::min<DWORD>(waiting, kErrorReadSize), &read, nullptr)) break;
        if (read > 0 && run.batch && !run.stopped) run.batch->OnErrorBytes(reference.lane, buffer, read);
    }
    return 0;
}
