// Linux has no system media framework: the report's play time serves alone.
#include "media/SystemDuration.h"

int ReadSystemDuration(const std::string&) { return 0; }
