// Runs a batch script in a job of its own and pauses and resumes the job as
// told, for the end-to-end pause test, which watches the host encoders
// meanwhile. Usage: run_pauser <script> <interpreter output> [<n>]
// It answers "started"; given <n>, it pauses the job the moment the n-th
// mencoder.exe of the run starts and answers "paused <threads held>" (or
// "timeout; " and what it saw). Then it takes commands on its standard input, one a line, each
// answered by one line:
//   pause            -> "paused <threads held>"
//   resume           -> "resumed"
//   wait <seconds>   -> "ended <the interpreter's exit code>" once no process
//                       of the job is left, or "timeout"
// At the end of its input it ends the job.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "supervision/pause/JobPause.h"
#include "supervision/tests/ScriptJob.h"

namespace {

// The file name of the process's image, or why it cannot be told ("error 5").
std::string ImageName(DWORD processId) {
    UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    char image[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    if (!process || !::QueryFullProcessImageNameA(process.get(), 0, image, &size)) {
        return "error " + std::to_string(::GetLastError());
    }
    const char* name = std::strrchr(image, '\\');
    return name != nullptr ? name + 1 : image;
}

// Under Wine a process may not be opened for a few milliseconds after its job
// reports it, even while it is held; its name is asked again meanwhile.
std::string ImageNameOnceOpen(DWORD processId) {
    std::string name = ImageName(processId);
    for (int tried = 0; tried < 100 && name.rfind("error ", 0) == 0; ++tried) {
        ::Sleep(10);
        name = ImageName(processId);
    }
    return name;
}

class Pauser {
public:
    explicit Pauser(ScriptJob& run) : run_(run) {}

    void Pause() {
        pause_ = std::make_unique<JobPause>(run_.Job());
        std::printf("paused %u\n", static_cast<unsigned>(pause_->SuspendedThreadCount()));
    }

    // Pauses at once on each new process; the pause stays when it is the
    // encoder looked for, told once it is held (so it cannot have ended).
    void PauseAtEncoder(int number) {
        while (encodersSeen_ < number) {
            DWORD message = 0;
            ULONG_PTR key = 0;
            LPOVERLAPPED detail = nullptr;
            if (!::GetQueuedCompletionStatus(run_.Port(), &message, &key, &detail, 120000)) {
                // What was seen, for the test's failure message.
                std::printf("timeout; new processes:%s; in the job now:", seen_.c_str());
                for (DWORD id : ProcessesInJob(run_.Job())) std::printf(" %lu %s", id, ImageName(id).c_str());
                std::printf("\n");
                return;
            }
            if (message != JOB_OBJECT_MSG_NEW_PROCESS) continue;
            pause_ = std::make_unique<JobPause>(run_.Job());
            const DWORD id = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(detail));
            const std::string name = ImageNameOnceOpen(id);
            seen_ += " " + std::to_string(id) + " " + name + " (" + std::to_string(pause_->SuspendedThreadCount()) +
                     " threads held)";
            if (::lstrcmpiA(name.c_str(), "mencoder.exe") == 0) ++encodersSeen_;
            if (encodersSeen_ < number) pause_.reset();
        }
        if (!pause_) pause_ = std::make_unique<JobPause>(run_.Job());
        std::printf("paused %u\n", static_cast<unsigned>(pause_->SuspendedThreadCount()));
    }

    void Resume() {
        pause_.reset();
        std::printf("resumed\n");
    }

    void Wait(int seconds) {
        const DWORD start = ::GetTickCount();
        while (!ProcessesInJob(run_.Job()).empty()) {
            if (::GetTickCount() - start > static_cast<DWORD>(seconds) * 1000) {
                std::printf("timeout\n");
                return;
            }
            ::Sleep(50);
        }
        DWORD exitCode = 0;
        ::GetExitCodeProcess(run_.Interpreter(), &exitCode);
        std::printf("ended %lu\n", static_cast<unsigned long>(exitCode));
    }

private:
    ScriptJob& run_;
    std::unique_ptr<JobPause> pause_;
    int encodersSeen_ = 0;
    std::string seen_;  // each new process: its id, its image's name and the threads its pause held
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: run_pauser <script> <interpreter output> [<n>]\n");
        return 2;
    }
    ScriptJob run(argv[1], argv[2]);
    if (!run.Started()) {
        std::printf("failed\n");
        return 1;
    }
    std::printf("started\n");
    std::fflush(stdout);
    Pauser pauser(run);
    if (argc == 4) {
        pauser.PauseAtEncoder(std::atoi(argv[3]));
        std::fflush(stdout);
    }
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        int number = 0;
        if (std::strncmp(line, "pause", 5) == 0) {
            pauser.Pause();
        } else if (std::strncmp(line, "resume", 6) == 0) {
            pauser.Resume();
        } else if (std::sscanf(line, "wait %d", &number) == 1) {
            pauser.Wait(number);
        } else {
            std::printf("unknown command\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
