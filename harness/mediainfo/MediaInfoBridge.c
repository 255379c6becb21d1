/* Test and Linux run harness only, never part of the Windows program: a
 * winelib MediaInfo.dll whose MediaInfoA_* entry points forward to the host's
 * libmediainfo.so.0, so that the program probes real files under Wine.
 * Windows paths become Unix paths; texts cross in UTF-8 on the host side and
 * in the Windows ANSI code page on the program's side. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <locale.h>
#include <stddef.h>

#include <windows.h>

typedef void *(*HostNew)(void);
typedef size_t (*HostOpen)(void *, const char *);
typedef const char *(*HostInform)(void *, size_t);
typedef void (*HostClose)(void *);
typedef void (*HostDelete)(void *);
typedef const char *(*HostOption)(void *, const char *, const char *);
typedef const char *(*HostGet)(void *, int, size_t, const char *, int, int);

static struct {
    void *library;
    HostNew New;
    HostOpen Open;
    HostInform Inform;
    HostClose Close;
    HostDelete Delete;
    HostOption Option;
    HostGet Get;
    locale_t utf8;
} host;

/* One handle of the program: the host's handle and the last report and field, converted. */
struct BridgeHandle {
    void *host;
    char *report;
    char *field;
};

static BOOL LoadHost(void)
{
    void *library;
    if (host.library) return TRUE;
    library = dlopen("libmediainfo.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return FALSE;
    host.New = (HostNew)dlsym(library, "MediaInfoA_New");
    host.Open = (HostOpen)dlsym(library, "MediaInfoA_Open");
    host.Inform = (HostInform)dlsym(library, "MediaInfoA_Inform");
    host.Close = (HostClose)dlsym(library, "MediaInfoA_Close");
    host.Delete = (HostDelete)dlsym(library, "MediaInfoA_Delete");
    host.Option = (HostOption)dlsym(library, "MediaInfoA_Option");
    host.Get = (HostGet)dlsym(library, "MediaInfoA_Get");
    /* The host library converts its char texts by the thread's locale: make it UTF-8
     * whatever locale Wine runs under. */
    host.utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
    if (!host.New || !host.Open || !host.Inform || !host.Close || !host.Delete || !host.Option || !host.Get || !host.utf8) {
        dlclose(library);
        return FALSE;
    }
    host.library = library;
    return TRUE;
}

/* text in code page `from` -> newly allocated text in code page `to`; NULL on failure. */
static char *Recode(const char *text, UINT from, UINT to)
{
    int wideLength, length;
    WCHAR *wide;
    char *result = NULL;
    wideLength = MultiByteToWideChar(from, 0, text, -1, NULL, 0);
    if (wideLength <= 0) return NULL;
    wide = HeapAlloc(GetProcessHeap(), 0, wideLength * sizeof(WCHAR));
    if (!wide) return NULL;
    MultiByteToWideChar(from, 0, text, -1, wide, wideLength);
    length = WideCharToMultiByte(to, 0, wide, -1, NULL, 0, NULL, NULL);
    if (length > 0 && (result = HeapAlloc(GetProcessHeap(), 0, length)))
        WideCharToMultiByte(to, 0, wide, -1, result, length, NULL, NULL);
    HeapFree(GetProcessHeap(), 0, wide);
    return result;
}

void *WINAPI MediaInfoA_New(void)
{
    struct BridgeHandle *handle;
    if (!LoadHost()) return NULL;
    handle = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(*handle));
    if (!handle) return NULL;
    handle->host = host.New();
    if (!handle->host) {
        HeapFree(GetProcessHeap(), 0, handle);
        return NULL;
    }
    return handle;
}

size_t WINAPI MediaInfoA_Open(void *opaque, const char *path)
{
    struct BridgeHandle *handle = opaque;
    WCHAR *widePath;
    char *unixPath;
    int length;
    size_t opened;
    locale_t previous;
    if (!handle || !path) return 0;
    length = MultiByteToWideChar(CP_ACP, 0, path, -1, NULL, 0);
    if (length <= 0) return 0;
    widePath = HeapAlloc(GetProcessHeap(), 0, length * sizeof(WCHAR));
    if (!widePath) return 0;
    MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, length);
    unixPath = wine_get_unix_file_name(widePath);
    HeapFree(GetProcessHeap(), 0, widePath);
    if (!unixPath) return 0;
    previous = uselocale(host.utf8);
    opened = host.Open(handle->host, unixPath);
    uselocale(previous);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return opened;
}

const char *WINAPI MediaInfoA_Inform(void *opaque, size_t reserved)
{
    struct BridgeHandle *handle = opaque;
    const char *report;
    locale_t previous;
    if (!handle) return "";
    previous = uselocale(host.utf8);
    report = host.Inform(handle->host, reserved);
    uselocale(previous);
    HeapFree(GetProcessHeap(), 0, handle->report);
    handle->report = report ? Recode(report, CP_UTF8, CP_ACP) : NULL;
    return handle->report ? handle->report : "";
}

void WINAPI MediaInfoA_Close(void *opaque)
{
    struct BridgeHandle *handle = opaque;
    if (handle) host.Close(handle->host);
}

void WINAPI MediaInfoA_Delete(void *opaque)
{
    struct BridgeHandle *handle = opaque;
    if (!handle) return;
    host.Delete(handle->host);
    HeapFree(GetProcessHeap(), 0, handle->report);
    HeapFree(GetProcessHeap(), 0, handle->field);
    HeapFree(GetProcessHeap(), 0, handle);
}

const char *WINAPI MediaInfoA_Option(void *opaque, const char *name, const char *value)
{
    struct BridgeHandle *handle = opaque;
    const char *result;
    locale_t previous;
    if (!LoadHost() || !name || !value) return "";
    previous = uselocale(host.utf8);
    result = host.Option(handle ? handle->host : NULL, name, value);
    uselocale(previous);
    return result ? result : "";
}

const char *WINAPI MediaInfoA_Get(void *opaque, int kind, size_t number, const char *name, int info, int search)
{
    struct BridgeHandle *handle = opaque;
    const char *field;
    locale_t previous;
    if (!handle || !name) return "";
    previous = uselocale(host.utf8);
    field = host.Get(handle->host, kind, number, name, info, search);
    uselocale(previous);
    HeapFree(GetProcessHeap(), 0, handle->field);
    handle->field = field ? Recode(field, CP_UTF8, CP_ACP) : NULL;
    return handle->field ? handle->field : "";
}
