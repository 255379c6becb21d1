// The driver's waits for what a script would otherwise poll for by starting
// the driver again and again: each costs a Wine process, a try here costs a
// few messages.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <regex>

#include "DriverCommand.h"
#include "harness/driver/ProgramWindows.h"
#include "harness/driver/Waiting.h"

namespace {

constexpr DWORD kTryEveryMs = 50;

// The command's answer as a script's $(...) takes it: without the newlines at its end.
std::wstring Trimmed(std::wstring text) {
    while (!text.empty() && text.back() == L'\n') text.pop_back();
    return text;
}

bool Passes(const std::wstring& test, const std::wstring& value, const std::wstring& text) {
    if (test == L"is") return text == value;
    if (test == L"not") return text != value;
    if (test == L"has") return text.find(value) != std::wstring::npos;
    if (test == L"starts") return text.compare(0, value.size(), value) == 0;
    if (test == L"matches") return std::regex_search(text, std::wregex(value));
    return false;
}

std::string Joined(const std::vector<std::string>& args, size_t first) {
    std::string joined;
    for (size_t i = first; i < args.size(); ++i) joined += (i > first ? " " : "") + args[i];
    return joined;
}

}  // namespace

// wait <seconds> <is|not|has|starts|matches> <value> <command> [args...]
int WaitForAnswer(const DriverRequest& request, DriverAnswer& answer) {
    static const std::wstring tests[] = {L"is", L"not", L"has", L"starts", L"matches"};
    const std::wstring test = request.Wide(2);
    if (request.args.size() < 5 || std::find(std::begin(tests), std::end(tests), test) == std::end(tests)) return 2;
    const std::wstring value = request.Wide(3);
    const DriverRequest inner = request.After(4);
    DriverAnswer last;
    const bool passed = WaitUntil([&] {
        last = DriverAnswer();
        Execute(inner, last);
        return Passes(test, value, Trimmed(last.text));
    }, std::atof(request.Arg(1)) * 1000.0, kTryEveryMs);
    answer = last;
    if (!passed) {
        answer.complaint = L"waited " + request.Wide(1) + L" s for \"" + WideFrom(Joined(inner.args, 0), CP_ACP) +
                           L"\" to answer " + test + L" \"" + value + L"\"; its last answer: \"" + Trimmed(last.text) +
                           L"\"";
    }
    return passed ? 0 : 1;
}

// new-main <seconds> [known handle...]: prints the first main window shown that is not known.
int WaitForNewMainWindow(const DriverRequest& request, DriverAnswer& answer) {
    std::vector<HWND> known;
    for (size_t i = 2; i < request.args.size(); ++i) {
        known.push_back(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(request.Arg(i), nullptr, 10))));
    }
    HWND found = nullptr;
    const bool shown = WaitUntil([&] {
        for (HWND window : ShownMainWindows()) {
            if (std::find(known.begin(), known.end(), window) == known.end()) found = window;
        }
        return found != nullptr;
    }, std::atof(request.Arg(1)) * 1000.0, kTryEveryMs);
    if (!shown) {
        answer.complaint = L"waited " + request.Wide(1) + L" s for a main window besides the " +
                           std::to_wstring(known.size()) + L" known";
        return 1;
    }
    answer.Line(std::to_string(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(found))));
    return 0;
}
