#include "media/MediaInfoReport.h"

// Today's library writes a different default report ("Video" without "#0",
// "Format", "Duration" as "5 s 40 ms"); this template restores the classic one.
// "\r\n" inside a template stands for the line separator set below; the raw
// language keeps the unit names "h", "mn", "s", "ms" of the classic play time.
// The play time is written in full ("1h 2mn 5s 0ms" rather than "1h 2mn") so
// that it reads as whole seconds, like the system duration; the codec is the
// stream's format name ("AVC", "MPEG Audio"), the library's "Codec" field
// being retired. The rotation (degrees, "90.000") and the pixel aspect
// ("1.185") follow the sizes; a library without them leaves them out.
const char kClassicReportTemplate[] =
    "General;General #0\\r\\n"
    "Format               : %Format%\\r\\n"
    "$if(%Duration%,PlayTime             : %Duration/String1%\\r\\n)"
    "\\r\\n\n"
    "Video;Video #%StreamKindID%\\r\\n"
    "Codec                : %Format%\\r\\n"
    "$if(%Duration%,PlayTime             : %Duration/String1%\\r\\n)"
    "$if(%Width%,Width                : %Width% pixels\\r\\n)"
    "$if(%Height%,Height               : %Height% pixels\\r\\n)"
    "$if(%Rotation%,Rotation             : %Rotation%\\r\\n)"
    "$if(%PixelAspectRatio%,PixelAspectRatio     : %PixelAspectRatio%\\r\\n)"
    "\\r\\n\n"
    "Audio;Audio #%StreamKindID%\\r\\n"
    "Codec                : %Format%\\r\\n"
    "$if(%Duration%,PlayTime             : %Duration/String1%\\r\\n)"
    "\\r\\n\n";
