// The media information library, loaded at run time by its plain-function
// interface (MediaInfo.dll on Windows, libmediainfo.so.0 on Linux); its
// absence is no error. Once loaded it stays loaded until released at exit.
#pragma once

#include <memory>

#include "media/MediaInfoApi.h"

class ClassicReportReader;

// Start-up hold on the library; a failure is silent.
void LoadMediaInfoLibrary();
void ReleaseMediaInfoLibrary();

// The bound entry points, loading the library first when it is not loaded yet;
// null when it cannot be loaded or lacks one of the entry points every probe needs.
const MediaInfoFunctions* AcquireMediaInfoLibrary();

// Where the report reader over the loaded library is kept: it is freed with
// the library, before it is unloaded (at exit too).
std::unique_ptr<ClassicReportReader>& MediaInfoReaderSlot();
