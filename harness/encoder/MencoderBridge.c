/* Test and Linux run harness only, never part of the Windows program: a
 * winelib mencoder.exe that runs the host's /usr/bin/mencoder in its place.
 * Drive paths among the arguments become Unix paths. The encoder's standard
 * output reaches this program's Windows standard output with the CR LF line
 * ends a Windows console program writes; its standard error goes to the
 * Windows standard error; its exit code is this program's. When this program
 * is terminated (Stop ends the run's job), the encoder is killed with it; when
 * its Windows threads are suspended (Pause), the encoder is stopped until they
 * go on. VEXI_ENCODER_FILE_LIMIT (bytes), when set, limits the size of any
 * file the encoder writes: past it the system ends the encoder, as a disk that
 * fills up would stop it, which lets the tests meet an encoder that fails
 * after writing part of its output. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <stdint.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <windows.h>
#include <shellapi.h>

static const char kHostEncoder[] = "/usr/bin/mencoder";

/* Under Wine each write to a Windows pipe is a request to the Wine server,
 * which every process of the prefix shares. The encoder writes a status line
 * per frame, hundreds a second, so its output is gathered for kGatherMs and
 * passed on in one write, as a real pipe passes many lines to one read.
 * A flood of output is passed on without waiting. */
enum { kGatherMs = 20, kChunk = 16384 };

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
    char converted[2 * kChunk];
    size_t used = 0, i;
    for (i = 0; i < size; ++i) {
        if (data[i] == '\n' && *previous != '\r') converted[used++] = '\r';
        converted[used++] = data[i];
        *previous = data[i];
    }
    WriteAll(out, converted, (DWORD)used);
}

/* Passing a pause on. Suspending this program's Windows threads does not
 * stop the host encoder, a Unix process of its own. Wine suspends a thread by
 * a signal (SIGUSR1) whose handler waits until the thread is resumed; this
 * program's handler wraps Wine's and counts the threads inside it. A host
 * thread, which Wine neither knows nor suspends, is woken at each change and
 * stops the encoder (SIGSTOP) while any is suspended and continues it
 * (SIGCONT) once none is. So the encoder stops the moment the pause holds a
 * thread, and never because the main thread is merely slow on a loaded
 * machine. (Wine also runs another process's requests, such as a memory
 * allocation, in that handler, which then returns at once: the encoder stops
 * for that moment only.) A main thread that waits on a full pipe
 * stops the encoder through the pipe, as on Windows. */
static int suspendedThreads;               /* Windows threads in Wine's suspend handler now */
static int suspendChanged = -1;            /* eventfd: written at each change of suspended */
static struct sigaction wineSuspend;       /* Wine's SIGUSR1 handler */
static pid_t encoderPid;                   /* 0 before the fork and once the encoder has ended */
static pthread_mutex_t encoderLock = PTHREAD_MUTEX_INITIALIZER;  /* held while encoderPid is signalled or changed */

static void TellSuspendChanged(void)
{
    const uint64_t one = 1;
    ssize_t unused = write(suspendChanged, &one, sizeof one);
    (void)unused;
}

static void MarkSuspended(int signal, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    __atomic_add_fetch(&suspendedThreads, 1, __ATOMIC_SEQ_CST);
    TellSuspendChanged();
    wineSuspend.sa_sigaction(signal, info, context);
    __atomic_sub_fetch(&suspendedThreads, 1, __ATOMIC_SEQ_CST);
    TellSuspendChanged();
    errno = savedErrno;
}

static int WrapWineSuspend(void)
{
    struct sigaction marked;
    suspendChanged = eventfd(0, EFD_CLOEXEC);
    if (suspendChanged < 0 || sigaction(SIGUSR1, NULL, &wineSuspend) != 0) return 0;
    if (!(wineSuspend.sa_flags & SA_SIGINFO) || !wineSuspend.sa_sigaction) return 0;
    marked = wineSuspend;
    marked.sa_sigaction = MarkSuspended;
    return sigaction(SIGUSR1, &marked, NULL) == 0;
}

/* Whether there was an encoder to signal. */
static int SignalEncoder(int signal)
{
    int signalled;
    pthread_mutex_lock(&encoderLock);
    signalled = encoderPid > 0 && kill(encoderPid, signal) == 0;
    pthread_mutex_unlock(&encoderLock);
    return signalled;
}

/* The host thread: calls no Windows function (it has no Wine thread state)
 * and takes no signal. */
static void *PassOnPause(void *unused)
{
    struct pollfd changed = {0, POLLIN, 0};
    int paused = 0;
    (void)unused;
    changed.fd = suspendChanged;
    for (;;) {
        uint64_t count;
        const int nowPaused = __atomic_load_n(&suspendedThreads, __ATOMIC_SEQ_CST) > 0;
        if (nowPaused != paused && SignalEncoder(nowPaused ? SIGSTOP : SIGCONT)) paused = nowPaused;
        if (poll(&changed, 1, -1) > 0) {
            ssize_t unused = read(suspendChanged, &count, sizeof count);
            (void)unused;
        }
    }
    return NULL;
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
    int argc, i, out[2], err[2], status = 0, flooded = 0;
    WCHAR **wideArgs = CommandLineToArgvW(GetCommandLineW(), &argc);
    char **argv = calloc(argc + 1, sizeof *argv);
    char previous = 0;
    struct pollfd streams[2];
    HANDLE windowsOut = GetStdHandle(STD_OUTPUT_HANDLE), windowsErr = GetStdHandle(STD_ERROR_HANDLE);
    pid_t bridge = getpid(), encoder;
    pthread_t pauseThread;
    sigset_t all, previousMask;
    siginfo_t ended;

    if (!wideArgs || !argv) return 127;
    argv[0] = strdup(kHostEncoder);
    for (i = 1; i < argc; ++i) argv[i] = HostArgument(wideArgs[i]);
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return 127;

    /* Wine suspends a thread by a signal: held back until the encoder's pid
     * is known, so a pause taken right now reaches the encoder too. The host
     * thread keeps all signals blocked for good. */
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previousMask);
    if (!WrapWineSuspend()) return 127;
    if (pthread_create(&pauseThread, NULL, PassOnPause, NULL) != 0) return 127;
    pthread_detach(pauseThread);
    encoder = fork();
    if (encoder == 0) ExecHostEncoder(argv, bridge, out[1], err[1]);
    pthread_mutex_lock(&encoderLock);
    encoderPid = encoder;
    pthread_mutex_unlock(&encoderLock);
    TellSuspendChanged();
    pthread_sigmask(SIG_SETMASK, &previousMask, NULL);
    if (encoder < 0) return 127;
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
        /* Not once the encoder has closed its end: what is left goes at once. */
        if (!flooded && ((streams[0].revents | streams[1].revents) & (POLLIN | POLLHUP)) == POLLIN) {
            const struct timespec gather = {0, kGatherMs * 1000000L};
            nanosleep(&gather, NULL);
        }
        flooded = 0;
        for (i = 0; i < 2; ++i) {
            char buffer[kChunk];
            ssize_t got;
            if (streams[i].fd < 0 || !(streams[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            got = read(streams[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got == (ssize_t)sizeof buffer) flooded = 1;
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
    /* Its pid is let go before the encoder is reaped, so the pid of a later
     * process never gets a signal. */
    while (waitid(P_PID, encoder, &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}
    pthread_mutex_lock(&encoderLock);
    encoderPid = 0;
    pthread_mutex_unlock(&encoderLock);
    while (waitpid(encoder, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
