// What the file box shows while a run goes: the input file of each lane that
// is converting one, in lane order, joined by " | " (no file name holds a
// bar). With one lane that is just its file, as ever. No Win32 here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class RunningFiles {
public:
    // Lane `lane` started converting `file`: the box's new text.
    std::string Started(std::size_t lane, const std::string& file);
    // Lane `lane` has ended: the box's new text, or nothing when the box
    // keeps what it shows (the last file of the run stays, as one
    // interpreter's last file always has).
    std::optional<std::string> Ended(std::size_t lane);

private:
    std::string Text() const;

    std::vector<std::string> files_;  // by lane; empty: the lane converts nothing now
};
