// What the program relies on of the two outside programs of a conversion run:
// the encoder that the batch script runs once per file, and the command
// interpreter that runs the script.
#pragma once

// The encoder lies in the program folder (Start) or beside a chosen script
// (Run command line); it is never started directly, only by the script.
constexpr const char* kEncoderFileName = "mencoder.exe";
// Folder of the program folder appended to the search path by the script.
constexpr const char* kCodecsFolderName = "codecs";
// The batch script, written into the program folder.
constexpr const char* kScriptFileName = "VexiConvert.bat";

// Of the encoder's output only these are read: its status line, shown as it
// stands, and a message that is ignored. Its standard error is discarded.
constexpr const char* kEncoderStatusPrefix = "Pos:";
constexpr const char* kEncoderSkippingFrame = "Skipping frame!";

// The interpreter echoes every script line before running it; the quoted text
// after the encoder's quoted path is the input file of the running command.
constexpr const char* kEncoderNameUpper = "MENCODER.EXE";
