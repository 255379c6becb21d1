// The media information library, loaded at run time by its plain-function
// interface; its absence is no error.
#pragma once

// Start-up hold on the library; a failure is silent.
void LoadMediaInfoLibrary();
void ReleaseMediaInfoLibrary();
