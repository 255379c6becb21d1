/*
 * Answers the batch monitor's questions with Win32 calls and the program's own file helpers. The
 * open log is the one thing kept between calls: OpenLog sets it, WriteLog needs it and CloseLog
 * gives it up, so a write before the first or after the last returns false. The other methods keep
 * nothing here and pass straight on. Nothing here locks, so the caller must keep log calls from
 * overlapping.
 */
#include <windows.h>

#include "base/AnsiPath.h"
#include "base/Handles.h"
#include "base/LocalText.h"
#include "media/OutputReportReader.h"
#include "supervision/BatchMonitorSystem.h"
#include "supervision/outputs/OutputFiles.h"
#include "supervision/outputs/OutputInspection.h"
#include "supervision/outputs/OutputRemover.h"

namespace {

class WindowsSystem : public BatchMonitorSystem {
public:
    bool OpenLog(const std::string& path, bool continues) override {
        log_.reset(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 continues ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        // OPEN_ALWAYS leaves the position at byte 0; without this move the first write would
        // overwrite the start of what the earlier run logged.
        if (log_ && continues) ::SetFilePointer(log_.get(), 0, nullptr, FILE_END);
        return static_cast<bool>(log_);
    }

    bool WriteLog(const std::string& text) override {
        if (!log_) return false;
        DWORD written = 0;
        // A write cut short, as on a full disk, counts as failed even where WriteFile itself
        // succeeds.
        return ::WriteFile(log_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
               written == text.size();
    }

    void CloseLog() override { log_.reset(); }

    LocalClockTime LocalTime() override {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    }

    double SteadySeconds() override { return static_cast<double>(::GetTickCount64()) / 1000.0; }

    // The tick count behind SteadySeconds moves in steps of some 10 to 16 ms, too coarse to time
    // one check. At 10,000,000 counts a second, 25,000 counts give 2.5 ms here.
    double SteadyMilliseconds() override {
        LARGE_INTEGER count;
        LARGE_INTEGER frequency;
        ::QueryPerformanceCounter(&count);
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
    }

    // The leading :: reaches the free function; without it the method would call itself without
    // end.
    std::uint64_t FileTimeNow() override { return ::FileTimeNow(); }

    OutputStamp Stamp(const std::string& path, bool withId) override { return StampFile(path, withId); }

    FileIdentity Identify(const std::string& path) override { return IdentifyFile(path); }

    bool Remove(const std::string& path) override { return SystemRemoverFiles().remove(path); }

    OutputPlace InspectPlace(const std::string& output, const std::string& source,
                             const OutputStamp& sourceBefore) override {
        return ::InspectPlace(output, source, sourceBefore);
    }

    OutputFindings InspectOutput(const std::string& path, std::uint64_t runStart, bool& reportAsked) override {
        return ::InspectOutput(path, runStart, reportAsked);
    }

    bool CanReadOutputReports() override { return ::CanReadOutputReports(); }

    ConvertedFileReport FinishConverted(const PlannedFile& file, const ConvertedFileSteps& steps,
                                        RunJournalSink* journal) override {
        return FinishConvertedFile(file, steps, journal);
    }

    std::string LocalText(int id) override { return LoadLocalText(id); }

    std::wstring Wide(const std::string& text) override { return AnsiToWide(text); }

private:
    UniqueHandle log_;
};

}  // namespace

std::unique_ptr<BatchMonitorSystem> WindowsMonitorSystem() { return std::make_unique<WindowsSystem>(); }
