// The system duration on Windows: a DirectShow playback graph built for the
// file (never run) reports the duration in units of 100 ns.
#include <windows.h>
#include <dshow.h>

#include <climits>

#include "base/Handles.h"
#include "media/SystemDuration.h"

namespace {

constexpr int kPathCapacity = MAX_PATH;  // 259 characters and the terminator

// Set once the filter graph could not be created (a system without
// DirectShow, or with it switched off): asking again for every file of an
// Add costs each time (under Wine about as much as the rest of the probe) and
// gives the same answer until the program is started again. A thread
// without COM says nothing about the system and is not remembered.
bool g_filterGraphUnavailable = false;

}  // namespace

int ReadSystemDuration(const std::string& path) {
    wchar_t widePath[kPathCapacity] = L"";
    if (::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, kPathCapacity) == 0) return 0;

    if (g_filterGraphUnavailable) return 0;
    IGraphBuilder* rawGraph = nullptr;
    const HRESULT created = ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                               reinterpret_cast<void**>(&rawGraph));
    if (FAILED(created)) {
        g_filterGraphUnavailable = created != CO_E_NOTINITIALIZED;
        return 0;
    }
    const UniqueCom<IGraphBuilder> graph(rawGraph);
    if (FAILED(graph.get()->RenderFile(widePath, nullptr))) return 0;

    IMediaSeeking* rawSeeking = nullptr;
    if (FAILED(graph.get()->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&rawSeeking)))) return 0;
    const UniqueCom<IMediaSeeking> seeking(rawSeeking);
    LONGLONG duration = 0;
    if (FAILED(seeking.get()->GetDuration(&duration))) return 0;
    // Whole seconds, rounded down; a negative or absurd duration counts as unknown or the largest.
    const LONGLONG seconds = duration / 1000 / 10000;
    if (seconds < 0) return 0;
    return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}
