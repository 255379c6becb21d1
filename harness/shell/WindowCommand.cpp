// Harness only: presses a button of a running program's window from a script.
//   vexi_window_command <window caption> <control id>   posts the button's command
//   vexi_window_command <window caption> close           posts a close request
// Exit code 0 when the window was found, 1 otherwise.
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    HWND window = ::FindWindowA(nullptr, argv[1]);
    if (window == nullptr) return 1;
    if (std::strcmp(argv[2], "close") == 0) {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    } else {
        const WORD id = static_cast<WORD>(std::atoi(argv[2]));
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    return 0;
}
