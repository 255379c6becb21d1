// The media information library, loaded at run time by its plain-function
// interface (MediaInfo.dll on Windows, libmediainfo.so.0 on Linux); its
// absence is no error. Once loaded it stays loaded until released at exit.
#pragma once

#include "media/MediaInfoApi.h"

// Start-up hold on the library; a failure is silent.
void LoadMediaInfoLibrary();
void ReleaseMediaInfoLibrary();

// The bound entry points, loading the library first when it is not loaded yet;
// null when it cannot be loaded or lacks one of the entry points every probe needs.
const MediaInfoFunctions* AcquireMediaInfoLibrary();
