/*
 * Queries converted files through one library handle, made on first use and kept until release.
 * The functions that use the handle run under one mutex, which HandleReady expects its caller to
 * hold. ReadOutputStreams turns field texts into values and sees only a lookup function, so it
 * works without the library.
 */
#include "media/OutputReportReader.h"

#include <cstdlib>
#include <mutex>

#include "media/MediaInfoLibrary.h"

namespace {

// What the library's field query is asked for: the text of the field.
constexpr int kInfoText = 1;
constexpr int kInfoName = 0;

std::mutex g_mutex;
void* g_handle = nullptr;
const MediaInfoFunctions* g_library = nullptr;

bool HandleReady() {
    if (g_handle != nullptr) return true;
    // MediaInfoLibrary.cpp takes its loading lock in this call, while g_mutex is held. Its release
    // calls ReleaseOutputReportReader before taking that lock, so the two are not taken in
    // opposite order.
    g_library = AcquireMediaInfoLibrary();
    if (g_library == nullptr || g_library->Get == nullptr) return false;
    g_handle = g_library->New();
    return g_handle != nullptr;
}

double Number(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves `end` at `begin` when it finds no number; NaN fails the comparisons, so it
    // gives 0 too.
    return end != begin && value > 0 && value < 1e12 ? value : 0;
}

}  // namespace

OutputStreams ReadOutputStreams(const std::function<std::string(StreamKind kind, const char* name)>& field) {
    OutputStreams streams;
    streams.hasVideo = !field(StreamKind::Video, "StreamKind").empty();
    streams.hasAudio = !field(StreamKind::Audio, "StreamKind").empty();
    if (streams.hasVideo) {
        // The field is in milliseconds: "5040" becomes 5.04 seconds.
        streams.videoSeconds = Number(field(StreamKind::Video, "Duration")) / 1000;
        streams.width = static_cast<int>(Number(field(StreamKind::Video, "Width")));
        streams.height = static_cast<int>(Number(field(StreamKind::Video, "Height")));
    }
    if (streams.hasAudio) streams.audioSeconds = Number(field(StreamKind::Audio, "Duration")) / 1000;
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
    streams = ReadOutputStreams([](StreamKind kind, const char* name) {
        const char* text = g_library->Get(g_handle, static_cast<int>(kind), 0, name, kInfoText, kInfoName);
        // A std::string must not be built from a null pointer, so null reads as an empty field.
        return std::string(text != nullptr ? text : "");
    });
    g_library->Close(g_handle);
    return true;
}

void ReleaseOutputReportReader() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (g_handle != nullptr && g_library != nullptr) g_library->Delete(g_handle);
    g_handle = nullptr;
    g_library = nullptr;
}
