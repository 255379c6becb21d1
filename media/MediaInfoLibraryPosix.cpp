// The Linux build's loader: the host's libmediainfo.so.0 exports the same
// MediaInfoA_* entry points as MediaInfo.dll.
#include <dlfcn.h>

#include <memory>

#include "media/MediaInfoLibrary.h"
#include "media/MediaInfoReader.h"

namespace {

constexpr char kLibraryName[] = "libmediainfo.so.0";

struct LibraryCloser {
    void operator()(void* library) const { dlclose(library); }
};
using UniqueSharedLibrary = std::unique_ptr<void, LibraryCloser>;

UniqueSharedLibrary g_library;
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
    UniqueSharedLibrary library(dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL));
    if (!library) return nullptr;
    MediaInfoFunctions functions{};
    const auto lookup = [&library](const char* name) { return dlsym(library.get(), name); };
    if (!BindMediaInfoFunctions(lookup, functions)) return nullptr;
    g_functions = functions;
    g_library = std::move(library);
    return &g_functions;
}
