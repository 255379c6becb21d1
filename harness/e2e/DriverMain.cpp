// The window driver's two ways to be run (see VexiDriver.cpp for its commands):
//   vexi_driver <command> [args...]   one command; its answer in the program's code page
//   vexi_driver serve                 a command a line on stdin, for as long as stdin is
//                                     open: the main window's handle ("" for the one shown),
//                                     then the command and its arguments, all in UTF-8 and
//                                     separated by tabs. Each answer comes on stdout in
//                                     UTF-8, followed by a line of US (0x1F) and what it waited
//                                     for in vain, if it did, and a line of RS (0x1E) and the exit code.
// A test runs one server for all its commands: each command line of its own
// would start a Wine process, some 150 ms of processor time.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "DriverCommand.h"

std::wstring WideFrom(const std::string& text, unsigned codePage) {
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                      static_cast<int>(wide.size())));
    return wide;
}

std::string NarrowFrom(const std::wstring& text, unsigned codePage) {
    std::string narrow(text.size() * 4 + 1, '\0');
    narrow.resize(::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                                        static_cast<int>(narrow.size()), nullptr, nullptr));
    return narrow;
}

void DriverAnswer::Line(const std::string& codePageText) { LineWide(WideFrom(codePageText, CP_ACP)); }

void DriverAnswer::LineWide(const std::wstring& line) { text += line + L'\n'; }

DriverRequest DriverRequest::After(size_t count) const {
    DriverRequest inner{{}, {}, window};
    if (count < args.size()) {
        inner.args.assign(args.begin() + count, args.end());
        inner.wide.assign(wide.begin() + count, wide.end());
    }
    return inner;
}

namespace {

std::vector<std::wstring> Split(const std::wstring& line, wchar_t separator) {
    std::vector<std::wstring> fields(1);
    for (wchar_t c : line) {
        if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

int Serve() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::wstring> fields = Split(WideFrom(line, CP_UTF8), L'\t');
        DriverRequest request;
        request.window = NarrowFrom(fields.front(), CP_ACP);
        request.wide.assign(fields.begin() + 1, fields.end());
        for (const std::wstring& field : request.wide) request.args.push_back(NarrowFrom(field, CP_ACP));
        DriverAnswer answer;
        const int code = request.args.empty() ? 2 : Execute(request, answer);
        std::fputs(NarrowFrom(answer.text, CP_UTF8).c_str(), stdout);
        if (!answer.complaint.empty()) std::printf("\x1f%s\n", NarrowFrom(answer.complaint, CP_UTF8).c_str());
        std::printf("\x1e%d\n", code);
        std::fflush(stdout);
    }
    return 0;
}

// The command line's arguments in UTF-16 as given (the ANSI argv holds only what the code page can).
std::vector<std::wstring> WideArguments() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> wide;
    for (int i = 1; arguments != nullptr && i < count; ++i) wide.emplace_back(arguments[i]);
    ::LocalFree(arguments);
    return wide;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (std::string(argv[1]) == "serve") return Serve();
    const char* window = std::getenv("VEXI_DRIVER_WINDOW");
    DriverRequest request{std::vector<std::string>(argv + 1, argv + argc), WideArguments(), window ? window : ""};
    DriverAnswer answer;
    const int code = Execute(request, answer);
    // Names the code page cannot hold come whole in UTF-8 when asked for so.
    std::fputs(NarrowFrom(answer.text, request.args[0] == "cell-utf8" ? CP_UTF8 : CP_ACP).c_str(), stdout);
    if (!answer.complaint.empty()) std::fprintf(stderr, "vexi_driver: %s\n", NarrowFrom(answer.complaint, CP_ACP).c_str());
    return code;
}
