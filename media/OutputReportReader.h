// The media information library's view of a converted file: its stream
// durations and frame size, asked field by field through a handle of its
// own. The run's worker asks it while the window's thread may probe added
// files, and the library's report template is one for the whole process, so
// this reader never sets one; one thread at a time uses its handle.
#pragma once

#include <functional>
#include <string>

struct OutputStreams {
    bool hasVideo = false;  // the library names a video stream
    bool hasAudio = false;
    double videoSeconds = 0;  // 0 when the library gives none
    double audioSeconds = 0;
    int width = 0;
    int height = 0;
};

// The library's stream kinds, as its field queries number them.
enum class StreamKind { Video = 1, Audio = 2 };

// The streams from the first video and audio stream's fields, as `field`
// gives them (empty when the library has none).
OutputStreams ReadOutputStreams(const std::function<std::string(StreamKind kind, const char* name)>& field);

// True when the library is there to ask (loading it when it is not loaded yet).
bool CanReadOutputReports();

// The streams of `path`; false when the library is missing or could not open the file.
bool ReadOutputReport(const std::string& path, OutputStreams& streams);

// Frees the handle; the library's release calls it before it unloads.
void ReleaseOutputReportReader();
