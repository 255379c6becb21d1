/*
 * Keeps the state of a run in a named block of shared memory, which the run's process fills and
 * any window of the folder can read. Workers change the block under a mutex and between two steps
 * of a sequence counter; Copy uses that counter to notice a change in progress and try again. The
 * stop and pause flags and the window handle bypass both and are exchanged atomically. Starting
 * files, ending lanes and a full disk also post a message to the run's own window, at most one
 * until Read is called.
 */
#include "supervision/RunStatus.h"

#include <cstring>
#include <optional>

#include "supervision/FolderRun.h"
#include "supervision/RunMessages.h"

namespace {

constexpr std::size_t kSharedTextSize = 520;

// Longer text is cut to fit, so 600 bytes leave 519 and the terminator; bytes of an earlier,
// longer text may remain behind the terminator.
void CopyText(char (&slot)[kSharedTextSize], const std::string& text) {
    const std::size_t length = text.size() < kSharedTextSize - 1 ? text.size() : kSharedTextSize - 1;
    std::memcpy(slot, text.data(), length);
    slot[length] = '\0';
}

// Writes a terminator into the slot before reading it, so that even a copy caught in mid-change
// ends within the array. Pass it a private copy, not the shared block.
std::string TextOf(char (&slot)[kSharedTextSize]) {
    slot[kSharedTextSize - 1] = '\0';
    return slot;
}

}  // namespace

// Written by the run's process, one change at a time; a reader takes a copy
// again when the sequence shows a change under way or made meanwhile.
struct RunStatus::Block {
    volatile LONG sequence;  // odd while a change is being written
    // This flag and the next can be set from another process, where the `writing_` mutex does not
    // reach; hence the atomic exchanges outside the sequence.
    volatile LONG stopped;
    volatile LONG pauseRequested;
    volatile LONG ownWindow;  // a window handle: 32 significant bits in every process
    char fileText[kSharedTextSize];
    char statusText[kSharedTextSize];
    char jobName[kSharedTextSize];
    LONG percent;
    LONG secondsLeft;
    LONG fileNumber;
    LONG fileCount;
    LONG someFileFailed;
    LONG paused;
    char diskFullFolder[kSharedTextSize];
    ULONGLONG diskFreeBytes;
    ULONGLONG diskNeededBytes;
    LONG diskFullCount;
};

std::shared_ptr<RunStatus> RunStatus::Create() {
    std::shared_ptr<RunStatus> status(new RunStatus);
    // When another window still holds the mapping of an earlier run, this call opens that same
    // block, old contents included; the memset below is what empties it.
    status->mapping_.reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block),
                                                FolderObjectName("Texts").c_str()));
    // Create still returns an object without a block: its writes then do nothing and its reads
    // give zeros. Open returns null instead.
    if (!status->mapping_) return status;
    status->view_ =
        static_cast<Block*>(::MapViewOfFile(status->mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Block)));
    if (status->view_ != nullptr) std::memset(status->view_, 0, sizeof(Block));
    return status;
}

std::shared_ptr<RunStatus> RunStatus::Open() {
    std::shared_ptr<RunStatus> status(new RunStatus);
    status->mapping_.reset(::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, FolderObjectName("Texts").c_str()));
    if (!status->mapping_) return nullptr;
    status->view_ =
        static_cast<Block*>(::MapViewOfFile(status->mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Block)));
    if (status->view_ == nullptr) return nullptr;
    return status;
}

RunStatus::~RunStatus() {
    if (view_ != nullptr) ::UnmapViewOfFile(view_);
}

// Callers hold `writing_`. Two writers at once would take the sequence from 0 to 2 while both were
// still writing, and a reader would take the even number for a finished change.
template <class Write>
void RunStatus::Change(Write write) {
    if (view_ == nullptr) return;
    ::InterlockedIncrement(&view_->sequence);
    write(*view_);
    ::InterlockedIncrement(&view_->sequence);
}

void RunStatus::TellOnChange(HWND window) {
    window_ = window;
    if (view_ != nullptr) ::InterlockedExchange(&view_->ownWindow, HandleToLong(window));
}

HWND RunStatus::OwnWindow() const {
    if (view_ == nullptr) return nullptr;
    // Exchanging 0 for 0 alters nothing and serves as an atomic read.
    return static_cast<HWND>(LongToHandle(::InterlockedCompareExchange(&view_->ownWindow, 0, 0)));
}

// Only the first change since the last Read posts: three files starting before the window reads
// give one message. Without a window the flag stays down, so the first change after one is set is
// still told.
void RunStatus::TellWindow() {
    const HWND window = window_;
    if (window != nullptr && !changeTold_.exchange(true)) ::PostMessageA(window, kRunChangedMessage, 0, 0);
}

void RunStatus::RecordFileStarted(std::size_t lane, const std::string& file) {
    {
        const std::lock_guard<std::mutex> lock(writing_);
        // Text and block are updated under one lock, so that two lanes cannot publish their texts
        // in the wrong order.
        const std::string text = files_.Started(lane, file);
        Change([&](Block& block) { CopyText(block.fileText, text); });
    }
    TellWindow();
}

void RunStatus::RecordLaneEnded(std::size_t lane) {
    {
        const std::lock_guard<std::mutex> lock(writing_);
        const std::optional<std::string> text = files_.Ended(lane);
        if (!text) return;
        Change([&](Block& block) { CopyText(block.fileText, *text); });
    }
    TellWindow();
}

void RunStatus::RecordStatusLine(const std::string& line) {
    const std::lock_guard<std::mutex> lock(writing_);
    // No message is posted for a status line; a window finds it at its next Read.
    Change([&](Block& block) { CopyText(block.statusText, line); });
}

void RunStatus::RecordProgress(const BatchProgressReport& progress, bool someFileFailed) {
    const std::lock_guard<std::mutex> lock(writing_);
    Change([&](Block& block) {
        block.percent = progress.percent;
        block.secondsLeft = progress.secondsLeft;
        block.fileNumber = progress.fileNumber;
        block.fileCount = progress.fileCount;
        block.someFileFailed = someFileFailed ? 1 : 0;
    });
}

void RunStatus::PublishJobName(const std::string& name) {
    const std::lock_guard<std::mutex> lock(writing_);
    Change([&](Block& block) { CopyText(block.jobName, name); });
}

void RunStatus::MarkStopped() {
    if (view_ != nullptr) ::InterlockedExchange(&view_->stopped, 1);
}

void RunStatus::RequestPause(bool paused) {
    if (view_ != nullptr) ::InterlockedExchange(&view_->pauseRequested, paused ? 1 : 0);
}

bool RunStatus::PauseRequested() const {
    return view_ != nullptr && ::InterlockedCompareExchange(&view_->pauseRequested, 0, 0) != 0;
}

void RunStatus::RecordPaused(bool paused) {
    const std::lock_guard<std::mutex> lock(writing_);
    Change([&](Block& block) { block.paused = paused ? 1 : 0; });
}

void RunStatus::RecordDiskFull(const std::string& folder, std::uint64_t freeBytes, std::uint64_t neededBytes) {
    {
        const std::lock_guard<std::mutex> lock(writing_);
        Change([&](Block& block) {
            CopyText(block.diskFullFolder, folder);
            block.diskFreeBytes = freeBytes;
            block.diskNeededBytes = neededBytes;
            ++block.diskFullCount;
        });
    }
    // Requested after the details are in the block, so that whoever sees the request finds the
    // folder and sizes already there.
    RequestPause(true);
    TellWindow();
}

void RunStatus::RecordDiskRoom() {
    const std::lock_guard<std::mutex> lock(writing_);
    // The empty folder marks the end of the shortage; the byte figures and the count stay.
    Change([&](Block& block) { block.diskFullFolder[0] = '\0'; });
}

bool RunStatus::IsPaused() const { return Copy().paused != 0; }

bool RunStatus::WasStopped() const {
    return view_ != nullptr && ::InterlockedCompareExchange(&view_->stopped, 0, 0) != 0;
}

RunStatus::Block RunStatus::Copy() const {
    // A copy caught while a change was being written is taken again; a
    // writer that never finishes one leaves whatever was there.
    Block copy{};
    if (view_ == nullptr) return copy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const LONG before = ::InterlockedCompareExchange(&view_->sequence, 0, 0);
        std::memcpy(&copy, view_, sizeof copy);
        // Accepted only when the number was even and has not moved: 7 means a change was under
        // way, 8 before and 10 after that one was made meanwhile.
        if ((before & 1) == 0 && ::InterlockedCompareExchange(&view_->sequence, 0, 0) == before) break;
        ::Sleep(0);
    }
    return copy;
}

RunSnapshot RunStatus::Read() const {
    // What changes after this read is told again.
    changeTold_ = false;
    // Taken after the flag is lowered: a change that falls between the two posts again, whereas
    // the reverse order could leave it unread and untold.
    Block copy = Copy();
    RunSnapshot snapshot;
    snapshot.files = TextOf(copy.fileText);
    snapshot.statusLine = TextOf(copy.statusText);
    snapshot.progress.percent = copy.percent;
    snapshot.progress.secondsLeft = copy.secondsLeft;
    snapshot.progress.fileNumber = copy.fileNumber;
    snapshot.progress.fileCount = copy.fileCount;
    snapshot.someFileFailed = copy.someFileFailed != 0;
    snapshot.stopped = copy.stopped != 0;
    snapshot.paused = copy.paused != 0;
    snapshot.diskFullFolder = TextOf(copy.diskFullFolder);
    snapshot.diskFreeBytes = copy.diskFreeBytes;
    snapshot.diskNeededBytes = copy.diskNeededBytes;
    snapshot.diskFullCount = copy.diskFullCount;
    const HWND ownWindow = static_cast<HWND>(LongToHandle(copy.ownWindow));
    // The handle can outlast its window when the run's process dies, so it is checked as well.
    snapshot.pausable = ownWindow != nullptr && ::IsWindow(ownWindow);
    return snapshot;
}

std::string RunStatus::JobName() const {
    Block copy = Copy();
    return TextOf(copy.jobName);
}
