#include "supervision/OutputReader.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRunState.h"
#include "supervision/StatusPacer.h"
#include "supervision/WorkerReference.h"

namespace {

constexpr DWORD kOutputReadSize = 2048;
constexpr DWORD kErrorReadSize = 1024;
// The encoder writes a line per frame. After a read that emptied the pipe the
// reader waits this long (or until Stop), so each read takes many lines at
// once rather than waking the program hundreds of times a second; the pipes
// hold far more than arrives meanwhile, so the encoder never waits for the
// reader. The encoding box shows a line once a second anyway.
constexpr DWORD kReadPause = 250;

// Reads until the pipe breaks (every process of the lane has ended, and all
// they wrote has been read), a read fails, or Stop has taken the run. A
// failed read ends the loop rather than trying again at full speed.
template <class Consume>
void ReadUntilEnd(const EncoderRunState& run, HANDLE pipe, char* buffer, DWORD size, Consume consume) {
    // Once the run has ended, what is left is read at once: the boxes, the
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

// Into the main window, and for the folder's other windows.
void ShowText(EncoderRunState& run, int controlId, const std::string& text) {
    ::SendDlgItemMessageA(EncoderRunMainWindow(), controlId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    run.texts.Publish(controlId, text);
}

// A status line held back by the pacer is due whenever something else comes.
// Called under the display's lock.
void ShowHeldStatus(EncoderRunState& run) {
    const std::string held = run.display.pacer.TakeHeld();
    if (!held.empty()) ShowText(run, IDC_ENCODEINFO, held);
}

// The lane has printed all it will: the rest of the run shows on.
void ShowLaneEnded(EncoderRunState& run, std::size_t lane) {
    const std::lock_guard<std::mutex> lock(run.display.mutex);
    ShowHeldStatus(run);
    if (const std::optional<std::string> files = run.display.files.Ended(lane)) ShowText(run, IDC_FILEINFO, *files);
}

}  // namespace

void ShowEncoderOutput(EncoderRunState& run, std::size_t lane, std::vector<std::string>& chunks) {
    std::vector<OutputUpdate> updates;
    for (std::string& chunk : chunks) {
        OutputUpdate update = ParseOutputChunk(chunk.data());
        if (update.controlId != 0) updates.push_back(std::move(update));
    }
    if (updates.empty()) return;
    // Once a read: a lock a line would have the lanes' readers wait on each other hundreds of times a second.
    const std::lock_guard<std::mutex> lock(run.display.mutex);
    for (const OutputUpdate& update : updates) {
        // Once stopped, the boxes keep what they show: the last output of the ending processes is not news.
        if (run.stopped) return;
        if (update.controlId == IDC_ENCODEINFO) {
            if (run.display.pacer.Offer(update.text, ::GetTickCount())) ShowText(run, IDC_ENCODEINFO, update.text);
            continue;
        }
        ShowHeldStatus(run);
        if (update.controlId == IDC_FILEINFO) {
            ShowText(run, IDC_FILEINFO, run.display.files.Started(lane, update.text));
        } else {
            ShowText(run, update.controlId, update.text);
        }
    }
}

DWORD WINAPI OutputReaderThread(LPVOID param) {
    const WorkerReference reference = TakeWorkerReference(param);
    EncoderRunState& run = *reference.run;
    RunLane& lane = run.lanes[reference.lane];
    char buffer[kOutputReadSize];
    ReadUntilEnd(run, lane.outputRead.get(), buffer, kOutputReadSize, [&](const char* bytes, DWORD size) {
        std::vector<std::string> chunks = lane.lineStore.TakeChunks(bytes, size);
        if (run.batch && !run.stopped) run.batch->OnOutputLines(reference.lane, chunks);
        if (!run.stopped) ShowEncoderOutput(run, reference.lane, chunks);
    });
    if (!run.stopped) ShowLaneEnded(run, reference.lane);
    return 0;
}

DWORD WINAPI ErrorDrainThread(LPVOID param) {
    const WorkerReference reference = TakeWorkerReference(param);
    EncoderRunState& run = *reference.run;
    char buffer[kErrorReadSize];
    // Kept only in the run's log, where the encoder's error messages tell why a file failed.
    ReadUntilEnd(run, run.lanes[reference.lane].errorRead.get(), buffer, kErrorReadSize,
                 [&](const char* bytes, DWORD size) {
                     if (run.batch && !run.stopped) run.batch->OnErrorBytes(reference.lane, bytes, size);
                 });
    return 0;
}
