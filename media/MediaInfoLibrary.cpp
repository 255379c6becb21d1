#include "media/MediaInfoLibrary.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "dialogkit/Handles.h"
#include "media/MediaInfoReader.h"

namespace {

constexpr char kLibraryName[] = "MediaInfo.dll";

UniqueLibrary g_library;
MediaInfoFunctions g_functions{};
// Defined after the library, so destroyed before it at exit as well.
std::unique_ptr<ClassicReportReader> g_reader;

}  // namespace

void LoadMediaInfoLibrary() { AcquireMediaInfoLibrary(); }

void ReleaseMediaInfoLibrary() {
    g_reader.reset();
    g_functions = {};
    g_library.reset();
}

std::unique_ptr<ClassicReportReader>& MediaInfoReaderSlot() { return g_reader; }

const MediaInfoFunctions* AcquireMediaInfoLibrary() {
    if (g_library) return &g_functions;
    UniqueLibrary library(::LoadLibraryA(kLibraryName));
    if (!library) return nullptr;
    MediaInfoFunctions functions{};
    const auto lookup = [&library](const char* name) {
        return reinterpret_cast<void*>(::GetProcAddress(library.get(), name));
    };
    if (!BindMediaInfoFunctions(lookup, functions)) return nullptr;
    g_functions = functions;
    g_library = std::move(library);
    return &g_functions;
}
