// Whether "Add folder" takes the subfolders too: the user's last choice,
// kept for the program folder beside its file list (the user data folder,
// <folder identity>.choices), not among the shared profile's ten entries.
// Until the user chooses, subfolders are taken, as a dropped folder's are.
#pragma once

bool LoadSubfoldersChoice();
void SaveSubfoldersChoice(bool subfolders);
