// Asks the media information library for a file's report in the classic
// text form that ParseMediaReport reads.
#pragma once

#include <string>

#include "media/MediaInfoApi.h"

// The library's own report template that renders the classic form: "Video #0",
// "Codec", "PlayTime" as "1h 2mn 5s 0ms", labels padded to column 21, CR LF.
extern const char kClassicReportTemplate[];

// Opens `path` with a handle of its own and returns its report in `report`;
// false when no handle could be made or the file could not be opened.
bool ReadClassicMediaReport(const MediaInfoFunctions& library, const std::string& path,
                            std::string& report);
