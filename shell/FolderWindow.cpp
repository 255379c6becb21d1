/*
 * Lets copies of the program that share a folder find one another and pass arguments between them.
 * One folder mark names both the mutex that puts starting copies in turn and the property that
 * marks a window, so both sides must derive it alike. The sender packs its arguments into a block
 * and sends it; the receiver checks the message and unpacks it. Paths have to be made full before
 * they are sent. Without a folder mark, nothing is locked, marked or handed over.
 */
#include "shell/FolderWindow.h"

#include "base/KeptFile.h"
#include "shell/CommandLine.h"

namespace {

// WM_COPYDATA's kind for handed arguments ("VXAR").
constexpr ULONG_PTR kArgumentsData = 0x56584152;
constexpr DWORD kLockWaitMs = 10000;
constexpr UINT kSendTimeoutMs = 10000;
// More than the command line can hold: anything larger is not ours.
constexpr DWORD kLargestBlock = 1u << 20;

// The program folder by its identity, as its kept files name it; empty where
// the system names no user data folder.
std::string FolderMark() {
    const std::string path = KeptFilePath("");
    // Keeps what follows the last backslash; with no backslash, npos + 1 wraps to 0 and the whole
    // path is kept.
    return path.empty() ? path : path.substr(path.find_last_of('\\') + 1);
}

std::string WindowProperty() { return "VexiVideo.Window." + FolderMark(); }

struct WindowSearch {
    std::string property;
    HWND found = nullptr;
};

BOOL CALLBACK FindMarked(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    // TRUE goes on to the next window, FALSE ends the enumeration at the first marked one.
    if (::GetPropA(window, search->property.c_str()) == nullptr) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

FolderWindowLock::FolderWindowLock() {
    const std::string mark = FolderMark();
    if (mark.empty()) return;
    mutex_.reset(::CreateMutexA(nullptr, FALSE, ("Local\\VexiVideo.Open." + mark).c_str()));
    if (!mutex_) return;
    const DWORD waited = ::WaitForSingleObject(mutex_.get(), kLockWaitMs);
    // An abandoned mutex, whose holder ended without releasing it, still passes to this thread.
    // After a timeout owned_ stays false and the copy goes on without the lock.
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void FolderWindowLock::Release() {
    if (owned_) ::ReleaseMutex(mutex_.get());
    // Cleared so that the destructor does nothing after an early call. A mutex belongs to the
    // thread that waited for it, so the release must come from that same thread.
    owned_ = false;
}

void MarkFolderWindow(HWND window) {
    // The value 1 only has to be non-null, because FindMarked reads null as no mark.
    if (!FolderMark().empty()) ::SetPropA(window, WindowProperty().c_str(), reinterpret_cast<HANDLE>(1));
}

void UnmarkFolderWindow(HWND window) {
    if (!FolderMark().empty()) ::RemovePropA(window, WindowProperty().c_str());
}

bool HandToFolderWindow(const std::vector<std::wstring>& arguments) {
    if (FolderMark().empty()) return false;
    WindowSearch search{WindowProperty()};
    ::EnumWindows(FindMarked, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return false;
    DWORD process = 0;
    ::GetWindowThreadProcessId(search.found, &process);
    // This copy was just started by the user, so it may give the window the foreground.
    ::AllowSetForegroundWindow(process);
    const std::wstring block = JoinArgumentBlock(arguments);
    // The size is in bytes: arguments "a" and "b" make four units with their NULs, so 8 bytes.
    COPYDATASTRUCT data{kArgumentsData, static_cast<DWORD>(block.size() * sizeof(wchar_t)),
                        const_cast<wchar_t*>(block.data())};
    DWORD_PTR taken = FALSE;
    // Success needs both an answer within the time limit and TRUE as that answer.
    return ::SendMessageTimeoutW(search.found, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                 kSendTimeoutMs, &taken) != 0 &&
           taken == TRUE;
}

bool ReadHandedArguments(LPARAM copyData, std::vector<std::wstring>& arguments) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(copyData);
    if (data == nullptr || data->dwData != kArgumentsData || data->lpData == nullptr || data->cbData == 0 ||
        data->cbData % sizeof(wchar_t) != 0 || data->cbData > kLargestBlock) {
        return false;
    }
    // Copied, because the sender's data is valid only while the message is being handled.
    const std::wstring block(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
    return SplitArgumentBlock(block, arguments);
}

std::vector<std::wstring> CommandLineArguments() {
    std::vector<std::wstring> arguments = SplitCommandLine(::GetCommandLineW());
    for (std::wstring& argument : arguments) {
        if (argument.empty() || IsOptionArgument(argument)) continue;
        std::wstring full(32768, L'\0');
        const DWORD length = ::GetFullPathNameW(argument.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        // A result that fits gives the length without the NUL, one that doesn't gives the size
        // needed, and failure gives 0; in the last two cases the argument stays as typed.
        if (length > 0 && length < full.size()) argument = full.substr(0, length);
    }
    return arguments;
}
