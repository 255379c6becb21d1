#include "supervision/FolderRun.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/FileIdentity.h"
#include "base/ProgramDirectory.h"
#include "resources/resource.h"

namespace {

// A start waits this long for another window of the folder that is starting.
constexpr DWORD kStartLockWait = 5000;
constexpr std::size_t kSharedTextSize = 520;

// The program folder as the system knows it, so that every spelling of one
// folder (another drive letter, a short name) names the same objects.
std::string FolderKey() {
    static const std::string key = [] {
        const FileIdentity folder = IdentifyFile(GetProgramFolder());
        char text[40];
        if (folder.file) {
            std::snprintf(text, sizeof text, "%08lx%016llx", static_cast<unsigned long>(folder.file->volume),
                          static_cast<unsigned long long>(folder.file->index));
            return std::string(text);
        }
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a of the resolved path
        for (unsigned char c : folder.fullPath) hash = (hash ^ c) * 1099511628211ull;
        std::snprintf(text, sizeof text, "p%016llx", static_cast<unsigned long long>(hash));
        return std::string(text);
    }();
    return key;
}

std::string ObjectName(const char* kind) { return std::string("Local\\VexiVideo.") + kind + "." + FolderKey(); }

}  // namespace

FolderStartLock::FolderStartLock() : mutex_(::CreateMutexA(nullptr, FALSE, ObjectName("Start").c_str())) {
    if (!mutex_) return;
    const DWORD waited = ::WaitForSingleObject(mutex_.get(), kStartLockWait);
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

FolderStartLock::~FolderStartLock() {
    if (owned_) ::ReleaseMutex(mutex_.get());
}

int ActiveProcessCount(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                     nullptr)) {
        return 0;
    }
    return static_cast<int>(accounting.ActiveProcesses);
}

bool IsFolderRunGoing() {
    const UniqueHandle job = OpenFolderRunJob();
    return job && ActiveProcessCount(job.get()) > 0;
}

UniqueHandle CreateFolderRunJob(SharedRunTexts& texts) {
    static LONG runsStarted = 0;
    const std::string name = ObjectName("Job") + "." + std::to_string(::GetCurrentProcessId()) + "." +
                             std::to_string(::InterlockedIncrement(&runsStarted));
    UniqueHandle job(::CreateJobObjectA(nullptr, name.c_str()));
    if (job) texts.PublishJobName(name);
    return job;
}

UniqueHandle OpenFolderRunJob() {
    const std::string name = SharedRunTexts::Open().JobName();
    if (name.empty()) return {};
    return UniqueHandle(::OpenJobObjectA(JOB_OBJECT_QUERY | JOB_OBJECT_TERMINATE, FALSE, name.c_str()));
}

// Written by one thread, the run's output reader; a reader of another process
// takes a text again when the sequence shows it changed meanwhile.
struct SharedRunTexts::Block {
    volatile LONG sequence;  // odd while a text is being written
    volatile LONG stopped;
    char fileText[kSharedTextSize];
    char statusText[kSharedTextSize];
    char jobName[kSharedTextSize];
};

SharedRunTexts SharedRunTexts::Create() {
    SharedRunTexts texts;
    texts.mapping_.reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block),
                                              ObjectName("Texts").c_str()));
    if (!texts.mapping_) return texts;
    texts.view_ = static_cast<Block*>(::MapViewOfFile(texts.mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Block)));
    if (texts.view_ != nullptr) std::memset(texts.view_, 0, sizeof(Block));
    return texts;
}

SharedRunTexts SharedRunTexts::Open() {
    SharedRunTexts texts;
    texts.mapping_.reset(::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, ObjectName("Texts").c_str()));
    if (texts.mapping_) {
        texts.view_ = static_cast<Block*>(::MapViewOfFile(texts.mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Block)));
    }
    return texts;
}

SharedRunTexts::SharedRunTexts(SharedRunTexts&& other) noexcept
    : mapping_(std::move(other.mapping_)), view_(std::exchange(other.view_, nullptr)) {}

SharedRunTexts& SharedRunTexts::operator=(SharedRunTexts&& other) noexcept {
    if (this != &other) {
        if (view_ != nullptr) ::UnmapViewOfFile(view_);
        mapping_ = std::move(other.mapping_);
        view_ = std::exchange(other.view_, nullptr);
    }
    return *this;
}

SharedRunTexts::~SharedRunTexts() {
    if (view_ != nullptr) ::UnmapViewOfFile(view_);
}

void SharedRunTexts::Publish(int controlId, const std::string& text) {
    if (char* slot = Slot(controlId)) WriteSlot(slot, text);
}

std::string SharedRunTexts::Read(int controlId) const {
    const char* slot = Slot(controlId);
    return slot != nullptr ? ReadSlot(slot) : std::string();
}

void SharedRunTexts::PublishJobName(const std::string& name) {
    if (view_ != nullptr) WriteSlot(view_->jobName, name);
}

std::string SharedRunTexts::JobName() const { return view_ != nullptr ? ReadSlot(view_->jobName) : std::string(); }

void SharedRunTexts::WriteSlot(char* slot, const std::string& text) {
    ::InterlockedIncrement(&view_->sequence);
    const std::size_t length = text.size() < kSharedTextSize - 1 ? text.size() : kSharedTextSize - 1;
    std::memcpy(slot, text.data(), length);
    slot[length] = '\0';
    ::InterlockedIncrement(&view_->sequence);
}

std::string SharedRunTexts::ReadSlot(const char* slot) const {
    // A text caught while it was being written is taken again; a writer that
    // never finishes one leaves whatever was there.
    char copy[kSharedTextSize];
    for (int attempt = 0; attempt < 100; ++attempt) {
        const LONG before = ::InterlockedCompareExchange(&view_->sequence, 0, 0);
        std::memcpy(copy, slot, sizeof copy);
        if ((before & 1) == 0 && ::InterlockedCompareExchange(&view_->sequence, 0, 0) == before) break;
        ::Sleep(0);
    }
    copy[kSharedTextSize - 1] = '\0';
    return copy;
}

void SharedRunTexts::MarkStopped() {
    if (view_ != nullptr) ::InterlockedExchange(&view_->stopped, 1);
}

bool SharedRunTexts::WasStopped() const {
    return view_ != nullptr && ::InterlockedCompareExchange(&view_->stopped, 0, 0) != 0;
}

char* SharedRunTexts::Slot(int controlId) const {
    if (view_ == nullptr) return nullptr;
    if (controlId == IDC_FILEINFO) return view_->fileText;
    if (controlId == IDC_ENCODEINFO) return view_->statusText;
    return nullptr;
}
