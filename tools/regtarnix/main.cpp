// regtarnix: registers an in-process component library in the registry store (like regsvr32):
// loads the library and calls its DllRegisterServer, or DllUnregisterServer with -u.
//   regtarnix [-u] LIBRARY
#include <tarnix/Component.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

int main(int argc, char** argv)
{
    const bool unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
    if (argc != 2 && !unregister) {
        std::fprintf(stderr, "usage: regtarnix [-u] LIBRARY\n");
        return 2;
    }
    char path[PATH_MAX];
    if (!::realpath(argv[argc - 1], path)) {
        std::fprintf(stderr, "regtarnix: %s: not found\n", argv[argc - 1]);
        return 1;
    }
    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "regtarnix: %s\n", ::dlerror());
        return 1;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto call = reinterpret_cast<tarnix::DllRegisterServerFn>(::dlsym(library, entry));
    const tarnix::HRESULT result = call ? call() : tarnix::E_FAIL;
    if (result != tarnix::S_OK) {
        std::fprintf(stderr, "regtarnix: %s of %s failed (0x%08X)\n", entry, path, static_cast<unsigned>(result));
        return 1;
    }
    return 0;
}
