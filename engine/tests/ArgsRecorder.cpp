// Stands in for the encoder when a test runs a written script through the real
// command interpreter: appends its own command line and search path, one line
// each, to the file named by VEXI_ARGS_LOG. With VEXI_WRITE_OUTPUT set it also
// writes its output file as the real encoder does, emptying what was there,
// and puts the input's path into it.
#include <windows.h>

#include <string>

namespace {

// The double-quoted argument after `option`; empty when there is none.
std::string QuotedAfter(const std::string& commandLine, const std::string& option) {
    const std::size_t at = commandLine.find(" " + option + " \"");
    if (at == std::string::npos) return {};
    const std::size_t from = at + option.size() + 3;
    const std::size_t to = commandLine.find('"', from);
    return to == std::string::npos ? std::string() : commandLine.substr(from, to - from);
}

void WriteOutput(const std::string& commandLine) {
    const std::string output = QuotedAfter(commandLine, "-o");
    const std::string input = QuotedAfter(commandLine, "-noodml");
    HANDLE file = ::CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    ::CloseHandle(file);
}

}  // namespace

int main() {
    char logPath[MAX_PATH] = "";
    if (::GetEnvironmentVariableA("VEXI_ARGS_LOG", logPath, sizeof logPath) == 0) return 1;
    std::string searchPath(32767, '\0');
    searchPath.resize(::GetEnvironmentVariableA("PATH", &searchPath[0], static_cast<DWORD>(searchPath.size())));
    const std::string record = std::string(::GetCommandLineA()) + "\n" + searchPath + "\n";
    if (::GetEnvironmentVariableA("VEXI_WRITE_OUTPUT", nullptr, 0) != 0) WriteOutput(::GetCommandLineA());

    HANDLE log = ::CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    ::WriteFile(log, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    ::CloseHandle(log);
    return 0;
}
