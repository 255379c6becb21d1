// The plain-function interface of the media information library (ANSI
// variants), as bound from MediaInfo.dll on Windows or libmediainfo.so.0 on Linux.
#pragma once

#include <cstddef>
#include <type_traits>

#ifdef _WIN32
#define VEXI_MEDIAINFO_CALL __stdcall
#else
#define VEXI_MEDIAINFO_CALL
#endif

struct MediaInfoFunctions {
    void*(VEXI_MEDIAINFO_CALL* New)();
    std::size_t(VEXI_MEDIAINFO_CALL* Open)(void* handle, const char* path);
    const char*(VEXI_MEDIAINFO_CALL* Inform)(void* handle, std::size_t reserved);
    void(VEXI_MEDIAINFO_CALL* Close)(void* handle);
    void(VEXI_MEDIAINFO_CALL* Delete)(void* handle);
    // Optional: a library without it is taken to write the classic report already.
    const char*(VEXI_MEDIAINFO_CALL* Option)(void* handle, const char* name, const char* value);
    // Optional: one field of one stream (kind, number, field name, what of it, where to look);
    // without it the outputs are not asked.
    const char*(VEXI_MEDIAINFO_CALL* Get)(void* handle, int streamKind, std::size_t streamNumber, const char* name,
                                          int infoKind, int searchKind);
};

// Binds the entry points through `lookup` (name -> void* address, null when missing);
// true when the five that every probe needs are there.
template <class Lookup>
bool BindMediaInfoFunctions(Lookup lookup, MediaInfoFunctions& library) {
    auto bind = [&lookup](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(lookup(name));
    };
    bind(library.New, "MediaInfoA_New");
    bind(library.Open, "MediaInfoA_Open");
    bind(library.Inform, "MediaInfoA_Inform");
    bind(library.Close, "MediaInfoA_Close");
    bind(library.Delete, "MediaInfoA_Delete");
    bind(library.Option, "MediaInfoA_Option");
    bind(library.Get, "MediaInfoA_Get");
    return library.New && library.Open && library.Inform && library.Close && library.Delete;
}
