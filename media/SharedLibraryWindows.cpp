/*
 * Wraps LoadLibraryA, GetProcAddress and FreeLibrary behind SharedLibrary; a failed load leaves a
 * null handle, and a missing export comes back as a null pointer.
 */
#include <windows.h>

#include "media/SharedLibrary.h"

const char kMediaInfoLibraryName[] = "MediaInfo.dll";

SharedLibrary SharedLibrary::Load(const char* name) {
    SharedLibrary library;
    library.handle_.reset(::LoadLibraryA(name));
    return library;
}

void* SharedLibrary::Symbol(const char* name) const {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_.get()), name));
}

void SharedLibrary::Closer::operator()(void* handle) const { ::FreeLibrary(static_cast<HMODULE>(handle)); }
