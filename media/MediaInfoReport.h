// The report template that makes the media information library write the
// classic text form that ParseMediaReport reads.
#pragma once

// The library's own report template that renders the classic form: "Video #0",
// "Codec", "PlayTime" as "1h 2mn 5s 0ms", labels padded to column 21, CR LF.
extern const char kClassicReportTemplate[];
