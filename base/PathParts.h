// A path split the way the platform's _splitpath splits it (a backslash or a
// slash ends a folder), stepping by characters of the ANSI code page so that
// the second byte of a double-byte character is never taken for a backslash
// or a full stop. Every split of a path into folder, name and extension goes
// through here. No Win32 here.
#pragma once

#include <string>

struct PathParts {
    std::string drive;      // "D:" when the path starts with a letter and a colon
    std::string folder;     // up to and including the last backslash or slash
    std::string baseName;   // between the folder and the extension
    std::string extension;  // from the last full stop after the folder, the stop included
};

PathParts SplitPath(const std::string& path);

// The drive and folder, with the final separator: "D:\v\" of "D:\v\a.avi";
// empty for a bare name.
std::string FolderOf(const std::string& path);

// The same without the final separator: "D:\v" of "D:\v\a.avi".
std::string ContainingFolder(const std::string& path);

// The last component, name and extension: "a.avi" of "D:\v\a.avi".
std::string FileNameOf(const std::string& path);

// The path without the extension of its last component: "D:\v\a" of "D:\v\a.avi".
std::string WithoutExtension(const std::string& path);
