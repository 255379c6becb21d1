// The media information library's view of a converted file: its stream
// durations and frame size, through a handle and a report template of its
// own. The run's worker asks it while the window's thread may probe added
// files, so it never shares the list's handle, and one thread at a time uses it.
#pragma once

#include <string>

struct OutputStreams {
    bool hasVideo = false;  // the report names a video stream
    bool hasAudio = false;
    double videoSeconds = 0;  // 0 when the report gives none
    double audioSeconds = 0;
    int width = 0;
    int height = 0;
};

// The template and its reading, apart from the library so that they are tested alone.
extern const char kOutputReportTemplate[];
OutputStreams ParseOutputReport(const std::string& report);

// True when the library is there to ask (loading it when it is not loaded yet).
bool CanReadOutputReports();

// The report of `path`; false when the library is missing or could not open the file.
bool ReadOutputReport(const std::string& path, OutputStreams& streams);

// Frees the handle; the library's release calls it before it unloads.
void ReleaseOutputReportReader();
