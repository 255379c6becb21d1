#include "supervision/OutputReader.h"

#include <string>

#include "supervision/EncoderRunState.h"
#include "supervision/WorkerReference.h"

namespace {

constexpr DWORD kOutputReadSize = 2048;
constexpr DWORD kErrorReadSize = 1024;

// Reads until the pipe breaks (every process of the run has ended), a read
// fails, or the run is no longer to be read. A failed read ends the loop
// rather than trying again at full speed.
template <class Consume>
void ReadUntilEnd(EncoderRunState& run, HANDLE pipe, char* buffer, DWORD size, Consume consume) {
    if (!run.running) return;
    do {
        DWORD read = 0;
        const BOOL ok = ::ReadFile(pipe, buffer, size, &read, nullptr);
        if (read > 0) consume(buffer, read);
        if (!ok) return;
    } while (run.running);
}

}  // namespace

void ParseEncoderOutput(char* chunk) {
    const OutputUpdate update = ParseOutputChunk(chunk);
    if (update.controlId == 0) return;
    ::SendDlgItemMessageA(EncoderRunMainWindow(), update.controlId, WM_SETTEXT, 0,
                          reinterpret_cast<LPARAM>(update.text.c_str()));
}

DWORD WINAPI OutputReaderThread(LPVOID param) {
    const std::shared_ptr<EncoderRunState> run = TakeWorkerReference(param);
    char buffer[kOutputReadSize];
    std::string chunk;
    ReadUntilEnd(*run, run->outputRead.get(), buffer, kOutputReadSize, [&](const char* bytes, DWORD size) {
        // Once stopped, the boxes keep what they show: the last output of the ending processes is not news.
        if (run->lineStore.TakeChunk(bytes, size, chunk) && !run->stopped) ParseEncoderOutput(chunk.data());
    });
    return 0;
}

DWORD WINAPI ErrorDrainThread(LPVOID param) {
    const std::shared_ptr<EncoderRunState> run = TakeWorkerReference(param);
    char buffer[kErrorReadSize];
    ReadUntilEnd(*run, run->errorRead.get(), buffer, kErrorReadSize, [](const char*, DWORD) {});
    return 0;
}
