// Stands in for the encoder when a test runs a written script through the real
// command interpreter: appends its own command line and search path, one line
// each, to the file named by VEXI_ARGS_LOG.
#include <windows.h>

#include <string>

int main() {
    char logPath[MAX_PATH] = "";
    if (::GetEnvironmentVariableA("VEXI_ARGS_LOG", logPath, sizeof logPath) == 0) return 1;
    std::string searchPath(32767, '\0');
    searchPath.resize(::GetEnvironmentVariableA("PATH", &searchPath[0], static_cast<DWORD>(searchPath.size())));
    const std::string record = std::string(::GetCommandLineA()) + "\n" + searchPath + "\n";

    HANDLE log = ::CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    ::WriteFile(log, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    ::CloseHandle(log);
    return 0;
}
