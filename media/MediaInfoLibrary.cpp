#include "media/MediaInfoLibrary.h"

#include <memory>
#include <mutex>
#include <utility>

#include "media/MediaInfoReader.h"
#include "media/OutputReportReader.h"
#include "media/SharedLibrary.h"

namespace {

// The run's output check loads it from its worker while the window may too.
std::mutex g_loading;
SharedLibrary g_library;
MediaInfoFunctions g_functions{};
// Defined after the library, so destroyed before it at exit as well.
std::unique_ptr<ClassicReportReader> g_reader;

}  // namespace

void LoadMediaInfoLibrary() { AcquireMediaInfoLibrary(); }

void ReleaseMediaInfoLibrary() {
    ReleaseOutputReportReader();
    const std::lock_guard<std::mutex> lock(g_loading);
    g_reader.reset();
    g_functions = {};
    g_library = SharedLibrary();
}

std::unique_ptr<ClassicReportReader>& MediaInfoReaderSlot() { return g_reader; }

const MediaInfoFunctions* AcquireMediaInfoLibrary() {
    const std::lock_guard<std::mutex> lock(g_loading);
    if (g_library) return &g_functions;
    SharedLibrary library = SharedLibrary::Load(kMediaInfoLibraryName);
    if (!library) return nullptr;
    MediaInfoFunctions functions{};
    const auto lookup = [&library](const char* name) { return library.Symbol(name); };
    if (!BindMediaInfoFunctions(lookup, functions)) return nullptr;
    g_functions = functions;
    g_library = std::move(library);
    return &g_functions;
}
