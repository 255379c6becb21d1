// Reads files' reports from the media information library, in the classic
// text form that ParseMediaReport reads.
#pragma once

#include <string>

#include "media/MediaInfoApi.h"

// One library handle set up once for the classic report and reused for every
// file (the library closes one file before it opens the next): making a handle
// and having the library parse the template for each file took about as long
// as reading the file. Used from one thread at a time.
class ClassicReportReader {
public:
    explicit ClassicReportReader(const MediaInfoFunctions& library);
    ~ClassicReportReader();
    ClassicReportReader(const ClassicReportReader&) = delete;
    ClassicReportReader& operator=(const ClassicReportReader&) = delete;

    bool HasHandle() const { return handle_ != nullptr; }
    // The report of `path`; false when the file could not be opened.
    bool Read(const std::string& path, std::string& report);

private:
    const MediaInfoFunctions& library_;
    void* handle_;
};

// The reader over the loaded library, made on first use (loading the library
// first when it is not loaded); null when the library or a handle is not to be had.
ClassicReportReader* AcquireClassicReportReader();
// ReleaseMediaInfoLibrary frees it. The program releases the library before it
// ends: on Linux the library's own statics are destroyed before ours, too late
// for a handle to be freed then.
