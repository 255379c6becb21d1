// A library loaded at run time and freed once, on Windows or Linux alike: the
// media information library is MediaInfo.dll on the one and libmediainfo.so.0
// on the other, with the same entry points.
#pragma once

#include <memory>

// The media information library's file name on this system.
extern const char kMediaInfoLibraryName[];

class SharedLibrary {
public:
    // Loads `name` by the system's library search; empty when it cannot be loaded.
    static SharedLibrary Load(const char* name);

    explicit operator bool() const { return handle_ != nullptr; }
    // Address of an exported entry point; null when the library lacks it.
    void* Symbol(const char* name) const;

private:
    struct Closer {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, Closer> handle_;
};
