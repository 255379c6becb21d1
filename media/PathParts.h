// A path split the way the platform's _splitpath splits it, stepping by
// characters of the ANSI code page so that the second byte of a double-byte
// character is never taken for a backslash or a full stop.
#pragma once

#include <string>

struct PathParts {
    std::string drive;      // "D:" when the path starts with a letter and a colon
    std::string folder;     // up to and including the last backslash or slash
    std::string baseName;   // between the folder and the extension
    std::string extension;  // from the last full stop after the folder, the stop included
};

PathParts SplitPath(const std::string& path);
