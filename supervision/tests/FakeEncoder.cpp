// Stands in for the encoder in the run tests: opens the file after "-o"
// (when there is one) and writes the start of an output into it, prints
// status lines like the encoder's for the milliseconds given as its last
// argument, then a last line, completes the file and ends with exit code 0.
// After "-exit N" it leaves the file as it is, says why on its error stream
// and ends with exit code N. After "-untouched" it never opens the file.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const int milliseconds = argc > 1 ? std::atoi(argv[argc - 1]) : 0;
    const char* output = nullptr;
    int exitCode = 0;
    bool untouched = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0) output = argv[i + 1];
        if (std::strcmp(argv[i], "-exit") == 0) exitCode = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "-untouched") == 0) untouched = true;
    }
    FILE* file = output != nullptr && !untouched ? std::fopen(output, "wb") : nullptr;
    if (file != nullptr) {
        std::fputs("fake output, start", file);
        std::fflush(file);
    }
    const DWORD start = ::GetTickCount();
    int frame = 0;
    do {
        std::printf("Pos: %4.1fs %6df ( 0%%)\r", frame / 18.0, frame);
        std::fflush(stdout);
        ++frame;
        ::Sleep(50);
    } while (static_cast<int>(::GetTickCount() - start) < milliseconds);
    std::fprintf(stderr, "Pos: on the error stream\n");
    if (exitCode != 0) {
        std::fprintf(stderr, "fake encoder failed with %d\n", exitCode);
        return exitCode;
    }
    std::printf("\nVideo stream: done\n");
    if (file != nullptr) {
        std::fputs(", end", file);
        std::fclose(file);
    }
    return 0;
}
