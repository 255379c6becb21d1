// One command of the window driver (harness/e2e/VexiDriver.cpp), as the
// command line or the server's request line gives it, and what it prints.
#pragma once

#include <string>
#include <vector>

struct DriverRequest {
    // The command and its arguments in the program's code page, as the commands take them...
    std::vector<std::string> args;
    // ...and in UTF-16 as given, for a path the code page cannot hold.
    std::vector<std::wstring> wide;
    // The handle of the main window to act on (VEXI_DRIVER_WINDOW), "" for the one shown.
    std::string window;

    const char* Arg(size_t index) const { return index < args.size() ? args[index].c_str() : ""; }
    std::wstring Wide(size_t index) const { return index < wide.size() ? wide[index] : std::wstring(); }
    // The same request with the first `count` arguments left out: a command inside a wait.
    DriverRequest After(size_t count) const;
};

// What a command prints, line by line, in UTF-16: the command line prints it
// in the code page, the server in UTF-8.
struct DriverAnswer {
    std::wstring text;
    // What a wait waited for in vain, for the script's stderr.
    std::wstring complaint;
    void Line(const std::string& codePageText);
    void LineWide(const std::wstring& line);
};

// Runs one command: 0 on success, 1 when a window or control was not found in
// time, 2 for an unknown command.
int Execute(const DriverRequest& request, DriverAnswer& answer);

// Until the answer of the request's inner command passes a test ("wait"), or
// until a main window not yet known is shown ("new-main"); DriverWaits.cpp.
int WaitForAnswer(const DriverRequest& request, DriverAnswer& answer);
int WaitForNewMainWindow(const DriverRequest& request, DriverAnswer& answer);

std::wstring WideFrom(const std::string& text, unsigned codePage);
std::string NarrowFrom(const std::wstring& text, unsigned codePage);
