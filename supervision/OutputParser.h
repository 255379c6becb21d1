// Reading the run's console output: the interpreter echoes every script line
// before running it, and the encoder writes its status line. No Win32 here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Cuts a NUL-terminated chunk, in place, to its first line: a NUL goes where
// the first CR LF stands. Without a CR LF the whole chunk is the line. The
// bytes behind the cut stay in the buffer.
void TakeOutputLine(char* chunk);

// What a chunk of the output is.
enum class OutputKind {
    Other,         // "Skipping frame!", and anything else: nothing to show
    StatusLine,    // the encoder's status line, "Pos:..."
    EncoderEcho,   // the interpreter's echo of an encoder line: a file starts
};

struct ParsedOutput {
    OutputKind kind = OutputKind::Other;
    std::string text;  // the status line unchanged, or the input file the echoed line names
};

// The parsing decisions for one writable NUL-terminated chunk (which it may
// change): a first line "Pos:..." is a status line; an echoed script line
// names, in double quotes after the encoder's quoted path, its input file;
// "Skipping frame!" and anything else are other text.
ParsedOutput ParseOutputChunk(char* chunk);

// One line of the output as read, and what it is.
struct OutputLine {
    std::string line;  // as read, for the log
    ParsedOutput parsed;
};

// The chunks of one read (one line each, as OutputLineStore cuts them), each parsed once.
std::vector<OutputLine> ParseOutputLines(std::vector<std::string> chunks);

// Turns the reads of the output pipe into the chunks the parser takes: one
// per line, whatever ends it (the interpreter's CR LF, the lone CR of each
// encoder status line, the lone LF of a host program's messages), so that a
// read holding several lines (status lines, the prompt and the next echoed
// script line) has each of them parsed, the encoding box gets one status line
// rather than a run of them, and a line cut by a read is parsed whole. What
// follows the last line end of a read waits for the next one.
class OutputLineStore {
public:
    // Pending text beyond this is parsed as it stands rather than kept.
    static constexpr std::size_t kCapacity = 20480;

    // Adds one read; returns the chunks to parse now, in order (none when all
    // of it waits for a line end).
    std::vector<std::string> TakeChunks(const char* bytes, std::size_t size);

private:
    std::string pending_;
    bool lastEndedWithCr_ = false;
};
