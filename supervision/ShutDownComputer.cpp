/*
 * Shuts the computer down, suspends it or plays a sound through a table of replaceable functions.
 * The public calls fetch that table from StepsInUse, which fills it with the real steps at first
 * use, so a replacement counts for every later call. The privilege step runs before the exit or
 * suspend request, because Windows refuses a shutdown from a process that has not enabled it. The
 * flags for ExitWindowsEx come from a version code that is kept once Windows has answered.
 */
#include "supervision/ShutDownComputer.h"

#include <mmsystem.h>
#include <shellapi.h>

#include "base/Handles.h"

namespace {

// Has to equal the lowest code WindowsVersionCodeOf gives for VER_PLATFORM_WIN32_NT; a code added
// below it would be taken for a system outside the NT family.
constexpr int kFirstNtCode = 8;
// PlaySound's SND_SYSTEM (Windows Vista on): the sound plays in the session of
// the system's notification sounds, under their volume. mingw's header lacks it.
constexpr DWORD kSoundOfTheSystem = 0x00200000;

void StartShutdownCommand() {
    ::ShellExecuteA(nullptr, "open", "shutdown.exe", "-s -f -t 0", "", SW_SHOW);
}

// Looked up at run time: the privilege functions are taken from advapi32 as the system has them.
void EnableShutdownPrivilege() {
    using OpenProcessTokenFn = BOOL(WINAPI*)(HANDLE, DWORD, PHANDLE);
    using LookupPrivilegeValueFn = BOOL(WINAPI*)(LPCSTR, LPCSTR, PLUID);
    using AdjustTokenPrivilegesFn = BOOL(WINAPI*)(HANDLE, BOOL, PTOKEN_PRIVILEGES, DWORD, PTOKEN_PRIVILEGES, PDWORD);

    // The three function pointers are valid only while the library is loaded, so its owner stays
    // in scope until the last call.
    UniqueLibrary advapi(::LoadLibraryA("advapi32.dll"));
    if (!advapi) return;
    auto openToken = reinterpret_cast<OpenProcessTokenFn>(
        reinterpret_cast<void*>(::GetProcAddress(advapi.get(), "OpenProcessToken")));
    auto lookupPrivilege = reinterpret_cast<LookupPrivilegeValueFn>(
        reinterpret_cast<void*>(::GetProcAddress(advapi.get(), "LookupPrivilegeValueA")));
    auto adjustPrivileges = reinterpret_cast<AdjustTokenPrivilegesFn>(
        reinterpret_cast<void*>(::GetProcAddress(advapi.get(), "AdjustTokenPrivileges")));
    if (openToken == nullptr || lookupPrivilege == nullptr || adjustPrivileges == nullptr) return;

    HANDLE token = nullptr;
    if (!openToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
    // Owns the token until the function returns; the raw handle is still used below.
    UniqueHandle ownedToken(token);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // The number of a privilege can differ from one start of Windows to the next, so it is looked
    // up by name.
    lookupPrivilege(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid);
    // FALSE changes just the privilege listed instead of disabling them all. The old state is not
    // asked for, so the privilege stays enabled.
    adjustPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
}

// powrprof is loaded at run time, as the privilege functions are; a system
// without it does not suspend.
void SuspendThroughPowerProfile(bool hibernate) {
    using SetSuspendStateFn = BOOLEAN(WINAPI*)(BOOLEAN, BOOLEAN, BOOLEAN);
    UniqueLibrary powrprof(::LoadLibraryA("powrprof.dll"));
    if (!powrprof) return;
    auto setSuspendState = reinterpret_cast<SetSuspendStateFn>(
        reinterpret_cast<void*>(::GetProcAddress(powrprof.get(), "SetSuspendState")));
    // The last FALSE leaves wake events on, so a timer or a device can still wake the computer.
    if (setSuspendState != nullptr) setSuspendState(hibernate ? TRUE : FALSE, FALSE, FALSE);
}

// winmm is loaded at the first sound, so the program starts without it, and
// stays loaded: a sound played asynchronously goes on after the call returns.
void PlayNotificationSound(bool toItsEnd) {
    using PlaySoundFn = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);
    // Runs once; a failed load is remembered as null too, so later sounds return at once without
    // another try.
    static const PlaySoundFn playSound = [] {
        HMODULE winmm = ::LoadLibraryA("winmm.dll");
        return winmm == nullptr ? nullptr
                                : reinterpret_cast<PlaySoundFn>(
                                      reinterpret_cast<void*>(::GetProcAddress(winmm, "PlaySoundA")));
    }();
    if (playSound == nullptr) return;
    // The sound scheme's "Notification"; a system without it plays its default sound.
    playSound("Notification.Default", nullptr, SND_ALIAS | kSoundOfTheSystem | (toItsEnd ? SND_SYNC : SND_ASYNC));
}

// Hands out the one table itself, not a copy: ReplaceShutDownSteps assigns through this reference,
// so it must not run while a step is being called.
ShutDownSteps& StepsInUse() {
    static ShutDownSteps steps = SystemShutDownSteps();
    return steps;
}

}  // namespace

ShutDownSteps SystemShutDownSteps() {
    // Filled by position, so the order must follow the struct's fields. Two pairs share a
    // signature, and swapping the functions of such a pair would still compile.
    return {StartShutdownCommand, EnableShutdownPrivilege, [](UINT flags) { ::ExitWindowsEx(flags, 0); },
            SuspendThroughPowerProfile, PlayNotificationSound};
}

void ReplaceShutDownSteps(ShutDownSteps steps) { StepsInUse() = std::move(steps); }

int ShutDownComputer() {
    const ShutDownSteps& steps = StepsInUse();
    steps.startShutdownCommand();
    steps.enableShutdownPrivilege();
    steps.exitWindows(ExitWindowsFlagsFor(GetWindowsVersionCode()));
    return 0;
}

int SuspendComputer(bool hibernate) {
    const ShutDownSteps& steps = StepsInUse();
    steps.enableShutdownPrivilege();
    steps.suspend(hibernate);
    return 0;
}

void PlayDoneSound(bool toItsEnd) { StepsInUse().playDoneSound(toItsEnd); }

UINT ExitWindowsFlagsFor(int versionCode) {
    // Code 7 gives EWX_SHUTDOWN and 8 gives EWX_POWEROFF; the unknown codes 0 and 1 fall on the
    // shutdown side. EWX_FORCE closes programs without letting them object.
    return versionCode < kFirstNtCode ? EWX_SHUTDOWN | EWX_FORCE : EWX_POWEROFF | EWX_FORCE;
}

int GetWindowsVersionCode() {
    static int code = 0;
    // 0 also means "not asked yet", so a failed query is repeated at the next call, while a
    // successful one never gives 0 and is kept.
    if (code == 0) {
        OSVERSIONINFOA version{};
        // GetVersionExA fails unless the structure's size is filled in first.
        version.dwOSVersionInfoSize = sizeof version;
        code = WindowsVersionCodeOf(::GetVersionExA(&version) ? &version : nullptr);
    }
    return code;
}

int WindowsVersionCodeOf(const OSVERSIONINFOA* version) {
    if (version == nullptr) return 0;
    const DWORD major = version->dwMajorVersion;
    const DWORD minor = version->dwMinorVersion;
    // The 9x family puts a space before the letter, as in " C", hence index 1.
    const char servicePackLetter = version->szCSDVersion[1];
    switch (version->dwPlatformId) {
        case VER_PLATFORM_WIN32s:
            return 2;
        case VER_PLATFORM_WIN32_WINDOWS:
            if (minor == 0) return servicePackLetter == 'C' ? 4 : 3;
            if (minor == 10) return servicePackLetter == 'A' ? 6 : 5;
            if (minor == 90) return 7;
            return 1;
        case VER_PLATFORM_WIN32_NT:
            if (major == 3) return 8;
            if (major == 4) return 9;
            if (major == 5 && minor == 0) return 10;
            if (major == 5 && minor == 1) return 11;
            if (major == 5 && minor == 2) return 12;
            // Everything later shares this code: 6.1 and 10.0 both give 13.
            return 13;
        default:
            return 1;
    }
}
