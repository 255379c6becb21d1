/*
 * Keeps one loaded library, its bound entry points and the reader built on them, loading the
 * library when it is first asked for.
 */
#include "media/MediaInfoLibrary.h"

#include <memory>
#include <utility>

#include "media/MediaInfoReader.h"
#include "media/SharedLibrary.h"

namespace {

SharedLibrary g_library;
MediaInfoFunctions g_functions{};
// Defined after the library, so destroyed before it at exit as well.
std::unique_ptr<ClassicReportReader> g_reader;

}  // namespace

void LoadMediaInfoLibrary() { AcquireMediaInfoLibrary(); }

void ReleaseMediaInfoLibrary() {
    // The reader goes first, because its destructor still calls Delete through g_functions.
    g_reader.reset();
    g_functions = {};
    g_library = SharedLibrary();
}

std::unique_ptr<ClassicReportReader>& MediaInfoReaderSlot() { return g_reader; }

const MediaInfoFunctions* AcquireMediaInfoLibrary() {
    if (g_library) return &g_functions;
    SharedLibrary library = SharedLibrary::Load(kMediaInfoLibraryName);
    if (!library) return nullptr;
    MediaInfoFunctions functions{};
    const auto lookup = [&library](const char* name) { return library.Symbol(name); };
    // The globals are set only after binding succeeds, so a failed attempt unloads the local
    // library and a later call starts afresh.
    if (!BindMediaInfoFunctions(lookup, functions)) return nullptr;
    g_functions = functions;
    g_library = std::move(library);
    return &g_functions;
}
