/* Test and Linux run harness only, never part of the Windows program: a
 * winelib mencoder.exe that runs the host's /usr/bin/mencoder in its place.
 * Drive paths among the arguments become Unix paths. The encoder's standard
 * output reaches this program's Windows standard output with the CR LF line
 * ends a Windows console program writes; its standard error goes to the
 * Windows standard error; its exit code is this program's. When this program
 * is terminated (Stop ends the run's job), the encoder is killed with it.
 * VEXI_ENCODER_FILE_LIMIT (bytes), when set, limits the size of any file the
 * encoder writes: past it the system ends the encoder, as a disk that fills
 * up would stop it, which lets the tests meet an encoder that fails after
 * writing part of its output. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <windows.h>
#include <shellapi.h>

static const char kHostEncoder[] = "/usr/bin/mencoder";

static int IsDrivePath(const WCHAR *arg)
{
    const int letter = (arg[0] >= 'A' && arg[0] <= 'Z') || (arg[0] >= 'a' && arg[0] <= 'z');
    return letter && arg[1] == ':' && (arg[2] == '\\' || arg[2] == '/');
}

/* One argument as the host encoder takes it: a Unix path, or the text in UTF-8. */
static char *HostArgument(const WCHAR *arg)
{
    char *text;
    int size;
    if (IsDrivePath(arg)) {
        char *unixPath = wine_get_unix_file_name(arg);
        if (unixPath) {
            text = strdup(unixPath);
            HeapFree(GetProcessHeap(), 0, unixPath);
            return text;
        }
    }
    size = WideCharToMultiByte(CP_UTF8, 0, arg, -1, NULL, 0, NULL, NULL);
    text = calloc(size > 0 ? size : 1, 1);
    if (text && size > 0) WideCharToMultiByte(CP_UTF8, 0, arg, -1, text, size, NULL, NULL);
    return text;
}

/* Writes what it can; a closed reader does not stop the encoder, whose output is then dropped. */
static void WriteAll(HANDLE out, const char *data, DWORD size)
{
    DWORD written;
    while (size > 0 && WriteFile(out, data, size, &written, NULL) && written > 0) {
        data += written;
        size -= written;
    }
}

/* A LF without a CR in front becomes CR LF, as in a Windows program's text-mode output. */
static void WriteWithWindowsLineEnds(HANDLE out, const char *data, size_t size, char *previous)
{
    char converted[2 * 4096];
    size_t used = 0, i;
    for (i = 0; i < size; ++i) {
        if (data[i] == '\n' && *previous != '\r') converted[used++] = '\r';
        converted[used++] = data[i];
        *previous = data[i];
    }
    WriteAll(out, converted, (DWORD)used);
}

/* In the forked child: die with the bridge, then become the host encoder. */
static void ExecHostEncoder(char **argv, pid_t bridge, int outWrite, int errWrite)
{
    sigset_t none;
    int input = open("/dev/null", O_RDONLY);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != bridge) _exit(127);
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, NULL);
    signal(SIGPIPE, SIG_DFL);
    dup2(input, 0);
    dup2(outWrite, 1);
    dup2(errWrite, 2);
    if (getenv("VEXI_ENCODER_FILE_LIMIT")) {
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = strtoull(getenv("VEXI_ENCODER_FILE_LIMIT"), NULL, 10);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(kHostEncoder, argv);
    _exit(127);
}

int main(void)
{
    int argc, i, out[2], err[2], status = 0;
    WCHAR **wideArgs = CommandLineToArgvW(GetCommandLineW(), &argc);
    char **argv = calloc(argc + 1, sizeof *argv);
    char previous = 0;
    struct pollfd streams[2];
    HANDLE windowsOut = GetStdHandle(STD_OUTPUT_HANDLE), windowsErr = GetStdHandle(STD_ERROR_HANDLE);
    pid_t bridge = getpid(), encoder;

    if (!wideArgs || !argv) return 127;
    argv[0] = strdup(kHostEncoder);
    for (i = 1; i < argc; ++i) argv[i] = HostArgument(wideArgs[i]);
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return 127;

    encoder = fork();
    if (encoder < 0) return 127;
    if (encoder == 0) ExecHostEncoder(argv, bridge, out[1], err[1]);
    close(out[1]);
    close(err[1]);

    streams[0].fd = out[0];
    streams[1].fd = err[0];
    streams[0].events = streams[1].events = POLLIN;
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        if (poll(streams, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (i = 0; i < 2; ++i) {
            char buffer[4096];
            ssize_t got;
            if (streams[i].fd < 0 || !(streams[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            got = read(streams[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                close(streams[i].fd);
                streams[i].fd = -1;
            } else if (i == 0) {
                WriteWithWindowsLineEnds(windowsOut, buffer, (size_t)got, &previous);
            } else {
                WriteAll(windowsErr, buffer, (DWORD)got);
            }
        }
    }
    while (waitpid(encoder, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
