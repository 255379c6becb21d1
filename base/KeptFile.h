// Files the program keeps for the user between runs (the file list, the run
// journal): where they live, and how they are written so that a crash or a
// power cut never leaves one torn.
#pragma once

#include <string>

// <application data>\VexiVideo, the per-user folder of the program; empty when
// the system names no application data folder. Not created here.
std::string UserDataFolder();

// The kept file of this program folder with `extension` (".list"): in the
// user data folder, named by the program folder's identity (its volume and
// index, so two copies of the program never share one and a renamed folder
// keeps its own), created when missing. Empty when there is no such folder.
std::string KeptFilePath(const std::string& extension);

// The same for any program folder `folder` (without its final backslash).
std::string KeptFilePathFor(const std::string& folder, const std::string& extension);

// Replaces the file at `path` whole with `bytes`: a temporary file in the same
// folder is written, flushed and then moved over it. Readers see the old file
// or the new one, never a mix. A file held open by a reader is waited for up
// to a second. False (the old file untouched) on any failure.
bool ReplaceFileWhole(const std::string& path, const std::string& bytes);

// The whole file at `path` when it exists, can be read and is at most
// `largest` bytes; false otherwise.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t largest);
