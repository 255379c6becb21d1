// Placeholder until the media probe lands.
#include "media/MediaInfoLibrary.h"

void LoadMediaInfoLibrary() {}
void ReleaseMediaInfoLibrary() {}
