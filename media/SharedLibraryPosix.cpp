// Linux: the host's libmediainfo.so.0 serves the native tests and benchmarks.
#include <dlfcn.h>

#include "media/SharedLibrary.h"

const char kMediaInfoLibraryName[] = "libmediainfo.so.0";

SharedLibrary SharedLibrary::Load(const char* name) {
    SharedLibrary library;
    library.handle_.reset(dlopen(name, RTLD_NOW | RTLD_LOCAL));
    return library;
}

void* SharedLibrary::Symbol(const char* name) const { return dlsym(handle_.get(), name); }

void SharedLibrary::Closer::operator()(void* handle) const { dlclose(handle); }
