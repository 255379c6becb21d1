#include "media/OutputReportReader.h"

#include <cstdlib>
#include <mutex>

#include "media/MediaInfoLibrary.h"

namespace {

// One handle, set up once with the template, used under its own lock.
std::mutex g_mutex;
void* g_handle = nullptr;
const MediaInfoFunctions* g_library = nullptr;

bool HandleReady() {
    if (g_handle != nullptr) return true;
    g_library = AcquireMediaInfoLibrary();
    if (g_library == nullptr || g_library->Option == nullptr) return false;
    g_handle = g_library->New();
    if (g_handle == nullptr) return false;
    g_library->Option(g_handle, "LineSeparator", "\n");
    g_library->Option(g_handle, "Inform", kOutputReportTemplate);
    return true;
}

double Number(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end != begin && value > 0 && value < 1e12 ? value : 0;
}

}  // namespace

// One line a stream: "V|<duration ms>|<width>|<height>", "A|<duration ms>".
const char kOutputReportTemplate[] =
    "Video;V|%Duration%|%Width%|%Height%\\r\\n\n"
    "Audio;A|%Duration%\\r\\n\n";

OutputStreams ParseOutputReport(const std::string& report) {
    OutputStreams streams;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        std::string line = report.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string fields[4];
        std::size_t count = 0;
        std::size_t from = 0;
        while (count < 4) {
            const std::size_t bar = line.find('|', from);
            fields[count++] = line.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        // The first stream of each kind is the one a player plays.
        if (fields[0] == "V" && !streams.hasVideo) {
            streams.hasVideo = true;
            streams.videoSeconds = Number(fields[1]) / 1000;
            streams.width = static_cast<int>(Number(fields[2]));
            streams.height = static_cast<int>(Number(fields[3]));
        } else if (fields[0] == "A" && !streams.hasAudio) {
            streams.hasAudio = true;
            streams.audioSeconds = Number(fields[1]) / 1000;
        }
    }
    return streams;
}

bool CanReadOutputReports() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    return HandleReady();
}

bool ReadOutputReport(const std::string& path, OutputStreams& streams) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    streams = OutputStreams();
    if (!HandleReady() || g_library->Open(g_handle, path.c_str()) == 0) return false;
    const char* text = g_library->Inform(g_handle, 0);
    streams = ParseOutputReport(text != nullptr ? text : "");
    g_library->Close(g_handle);
    return true;
}

void ReleaseOutputReportReader() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (g_handle != nullptr && g_library != nullptr) g_library->Delete(g_handle);
    g_handle = nullptr;
    g_library = nullptr;
}
