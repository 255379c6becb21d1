// Stands in for the encoder in the run tests: prints status lines like the
// encoder's for the milliseconds given as its last argument, then a last
// line, and ends with exit code 0.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int milliseconds = argc > 1 ? std::atoi(argv[argc - 1]) : 0;
    const DWORD start = ::GetTickCount();
    int frame = 0;
    do {
        std::printf("Pos: %4.1fs %6df ( 0%%)\r", frame / 18.0, frame);
        std::fflush(stdout);
        ++frame;
        ::Sleep(50);
    } while (static_cast<int>(::GetTickCount() - start) < milliseconds);
    std::fprintf(stderr, "Pos: on the error stream\n");
    std::printf("\nVideo stream: done\n");
    return 0;
}
