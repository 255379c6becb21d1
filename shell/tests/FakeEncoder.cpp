// Stands in for the encoder in the run tests: prints status lines like the
// encoder's for the milliseconds given as its last argument, then a last
// line, writes a small file at the path after "-o" (when there is one) and
// ends with exit code 0. After "-exit N" it writes no file, says why on its
// error stream and ends with exit code N.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const int milliseconds = argc > 1 ? std::atoi(argv[argc - 1]) : 0;
    const char* output = nullptr;
    int exitCode = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0) output = argv[i + 1];
        if (std::strcmp(argv[i], "-exit") == 0) exitCode = std::atoi(argv[i + 1]);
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
    if (output != nullptr) {
        if (FILE* file = std::fopen(output, "wb")) {
            std::fputs("fake output", file);
            std::fclose(file);
        }
    }
    return 0;
}
