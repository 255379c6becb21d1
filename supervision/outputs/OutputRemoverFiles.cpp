#include <windows.h>

#include "supervision/outputs/OutputFiles.h"
#include "supervision/outputs/OutputRemover.h"

namespace {

// A process that has just ended may hold its output open a moment longer.
constexpr int kDeleteAttempts = 20;
constexpr DWORD kDeleteRetryPause = 100;

bool DeleteWithRetries(const std::string& path) {
    for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
        if (::DeleteFileA(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) return true;
        ::Sleep(kDeleteRetryPause);
    }
    return false;
}

}  // namespace

RemoverFiles SystemRemoverFiles() {
    return {[](const std::string& path) { return StampFile(path, true); }, IdentifyFile, DeleteWithRetries};
}
