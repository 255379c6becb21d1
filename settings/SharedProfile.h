// Ten settings kept across runs in section ZANTOVEXIPLAYER of the user's win.ini.
//
// Where the system does not let the user write win.ini (a standard user on
// today's Windows, whose 64-bit or manifested program gets no file
// virtualization), the same section goes to a per-user file instead, written
// and read by the same rules. It is used only while win.ini cannot be written.
#pragma once

#include <string>

// Reads the section (the per-user file's when it holds a valid one, else
// win.ini's) into the working records, when its version is "1.0".
void LoadSharedProfile();

// Writes the version and the ten entries to win.ini; when that fails, to the
// per-user file. Never reports a failure.
void SaveSharedProfile();

// The per-user file: <application data>\VexiVideo\VexiVideoProfile.ini; empty
// when the system names no application data folder.
std::string SharedProfileUserFilePath();
