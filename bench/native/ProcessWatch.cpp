// Watches the processes of one Wine prefix: every process whose environment
// holds WINEPREFIX=<prefix>, that is the Wine processes, the wineserver and
// the host programs that the bridges start. Records for each when it was
// seen, its CPU time and its peak resident memory, read from /proc.
//   vexi_bench_watch <prefix> <interval ms> <output file> [traced name]
// Runs until SIGTERM or SIGINT, then writes one line per process:
//   proc <pid> <name> <first seen> <last seen> <gone or 0> <cpu ms> <peak rss kB>
// and, for the processes named `traced name`, one line per sample:
//   sample <pid> <time> <cpu ms>
// Times are milliseconds of CLOCK_REALTIME; "gone" is the first sample that
// no longer found the process. CPU time is read in clock ticks (10 ms), and
// the last interval of a process that ends is not seen.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void RequestStop(int) { g_stop = 1; }

struct Watched {
    bool matches = false;
    std::string name;
    double firstSeen = 0;
    double lastSeen = 0;
    double gone = 0;
    double cpuMs = 0;
    long peakKb = 0;
};

double RealtimeMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The whole of a /proc file; what a process that ends meanwhile left unread is simply missing.
std::string ReadWhole(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return text;
}

// The program name as the kernel keeps it (Wine sets it to the Windows
// program's file name); it changes with exec, so the host encoder that a
// bridge starts is told from the bridge.
std::string ProgramName(const std::string& stat) {
    const std::string::size_type open = stat.find('(');
    const std::string::size_type close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    return stat.substr(open + 1, close - open - 1);
}

bool HasVariable(const std::string& environ, const std::string& assignment) {
    std::string::size_type start = 0;
    while (start < environ.size()) {
        const std::string::size_type end = environ.find('\0', start);
        if (environ.compare(start, (end == std::string::npos ? environ.size() : end) - start, assignment) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// utime + stime in milliseconds; false when the process is gone. A zombie
// (ended, not yet reaped by whoever adopted it) counts as gone.
bool ReadCpuMs(const std::string& dir, double& cpuMs) {
    const std::string stat = ReadWhole(dir + "/stat");
    const std::string::size_type close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return false;
    const char state = stat[close + 2];
    if (state == 'Z' || state == 'X') return false;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (index == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    cpuMs = static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return true;
}

long ReadPeakKb(const std::string& dir) {
    std::istringstream status(ReadWhole(dir + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, 6, "VmHWM:") == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// The start time of a process (field 22 of its stat), so a reused id counts as a new process.
std::string StartTime(const std::string& dir) {
    const std::string stat = ReadWhole(dir + "/stat");
    const std::string::size_type close = stat.rfind(')');
    if (close == std::string::npos) return "";
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
    }
    return field;
}

struct Trace {
    std::string name;
    std::string lines;
};

void Sample(const std::string& assignment, std::map<std::string, Watched>& watched, std::map<int, std::string>& keys,
            Trace& trace) {
    const double now = RealtimeMs();
    std::map<int, bool> alive;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (*end != '\0' || pid <= 0) continue;
            const std::string dir = std::string("/proc/") + entry->d_name;
            auto known = keys.find(static_cast<int>(pid));
            if (known == keys.end()) {
                const std::string key = std::to_string(pid) + ":" + StartTime(dir);
                // A zombie comes back here at every sample; it keeps what was recorded.
                const auto [slot, added] = watched.try_emplace(key);
                if (added) {
                    slot->second.matches = HasVariable(ReadWhole(dir + "/environ"), assignment);
                    slot->second.firstSeen = now;
                }
                known = keys.emplace(static_cast<int>(pid), key).first;
            }
            Watched& process = watched[known->second];
            if (!process.matches) {
                alive[static_cast<int>(pid)] = true;
                continue;
            }
            double cpuMs = 0;
            if (!ReadCpuMs(dir, cpuMs)) continue;
            alive[static_cast<int>(pid)] = true;
            const std::string name = ProgramName(ReadWhole(dir + "/stat"));
            if (!name.empty()) process.name = name;
            process.cpuMs = cpuMs;
            process.lastSeen = now;
            if (!trace.name.empty() && process.name == trace.name) {
                char line[128];
                std::snprintf(line, sizeof line, "sample %ld %.1f %.0f\n", pid, now, cpuMs);
                trace.lines += line;
            }
            const long peakKb = ReadPeakKb(dir);
            if (peakKb > process.peakKb) process.peakKb = peakKb;
        }
        closedir(proc);
    }
    for (auto it = keys.begin(); it != keys.end();) {
        if (alive.count(it->first) != 0) {
            ++it;
            continue;
        }
        Watched& process = watched[it->second];
        if (process.matches && process.gone == 0) process.gone = now;
        if (!process.matches) watched.erase(it->second);
        it = keys.erase(it);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: vexi_bench_watch <prefix> <interval ms> <output file> [traced name]\n");
        return 2;
    }
    const std::string assignment = std::string("WINEPREFIX=") + argv[1];
    const long intervalMs = std::strtol(argv[2], nullptr, 10);
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);

    std::map<std::string, Watched> watched;
    std::map<int, std::string> keys;
    Trace trace{argc == 5 ? argv[4] : "", ""};
    while (!g_stop) {
        Sample(assignment, watched, keys, trace);
        timespec pause{intervalMs / 1000, (intervalMs % 1000) * 1000000L};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR && !g_stop) {
        }
    }
    Sample(assignment, watched, keys, trace);

    std::ofstream out(argv[3]);
    out << trace.lines;
    for (const auto& [key, process] : watched) {
        if (!process.matches) continue;
        const std::string pid = key.substr(0, key.find(':'));
        char line[512];
        std::snprintf(line, sizeof line, "proc %s %s %.1f %.1f %.1f %.0f %ld\n", pid.c_str(),
                      process.name.empty() ? "?" : process.name.c_str(), process.firstSeen, process.lastSeen,
                      process.gone, process.cpuMs, process.peakKb);
        out << line;
    }
    return 0;
}
