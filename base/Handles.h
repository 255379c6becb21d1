// Owners for Win32 handles: each closes what it holds exactly once, in its
// destructor or on reset, and can be moved but never copied.
#pragma once

#include <windows.h>

#include <utility>

template <class T, class Traits>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(T value) : value_(value) {}
    ~UniqueResource() { reset(); }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    T get() const { return value_; }
    explicit operator bool() const { return Traits::IsValid(value_); }
    T release() { return std::exchange(value_, Traits::None()); }
    void reset(T value = Traits::None()) {
        if (Traits::IsValid(value_)) Traits::Close(value_);
        value_ = value;
    }

private:
    T value_ = Traits::None();
};

// Kernel handles: null counts as none; INVALID_HANDLE_VALUE as well, since the
// functions that return it (CreateFile, CreateToolhelp32Snapshot) mean failure by it.
struct KernelHandleTraits {
    static HANDLE None() { return nullptr; }
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
using UniqueHandle = UniqueResource<HANDLE, KernelHandleTraits>;

template <class T>
struct GdiObjectTraits {
    static T None() { return nullptr; }
    static bool IsValid(T h) { return h != nullptr; }
    static void Close(T h) { ::DeleteObject(h); }
};
using UniqueFont = UniqueResource<HFONT, GdiObjectTraits<HFONT>>;

// The screen's device context, from GetDC(nullptr).
struct ScreenDcTraits {
    static HDC None() { return nullptr; }
    static bool IsValid(HDC h) { return h != nullptr; }
    static void Close(HDC h) { ::ReleaseDC(nullptr, h); }
};
using UniqueScreenDc = UniqueResource<HDC, ScreenDcTraits>;

struct LibraryTraits {
    static HMODULE None() { return nullptr; }
    static bool IsValid(HMODULE h) { return h != nullptr; }
    static void Close(HMODULE h) { ::FreeLibrary(h); }
};
using UniqueLibrary = UniqueResource<HMODULE, LibraryTraits>;

struct RegistryKeyTraits {
    static HKEY None() { return nullptr; }
    static bool IsValid(HKEY h) { return h != nullptr; }
    static void Close(HKEY h) { ::RegCloseKey(h); }
};
using UniqueRegistryKey = UniqueResource<HKEY, RegistryKeyTraits>;

// COM interface pointers: released once.
template <class T>
struct ComTraits {
    static T* None() { return nullptr; }
    static bool IsValid(T* p) { return p != nullptr; }
    static void Close(T* p) { p->Release(); }
};
template <class T>
using UniqueCom = UniqueResource<T*, ComTraits<T>>;
