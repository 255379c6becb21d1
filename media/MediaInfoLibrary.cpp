#include "media/MediaInfoLibrary.h"
#include "media/MediaInfoReader.h"

#include <windows.h>

#include <utility>

#include "dialogkit/Handles.h"

namespace {

constexpr char kLibraryName[] = "MediaInfo.dll";

UniqueLibrary g_library;
MediaInfoFunctions g_functions{};

}  // namespace

void LoadMediaInfoLibrary() { AcquireMediaInfoLibrary(); }

void ReleaseMediaInfoLibrary() {
    ReleaseClassicReportReader();
    g_functions = {};
    g_library.reset();
}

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
