/* Host-range launcher: a tiny 32-bit program at image base 0x300000 whose zero section spans the
 * host executable's fixed address range, so that every fixed host address is ordinary memory of
 * this process. It loads a test DLL and hands it the command line, or loads .asi plug-ins as an
 * ASI loader does. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#define HOST_LOW 0x401000u
#define HOST_HIGH 0x1600000u
#define HOST_RANGE_SIZE 0x1300000u

/* Kept alive by `used` and by the range check below; its pages are the host image. */
__attribute__((used, aligned(4096))) static unsigned char g_hostRange[HOST_RANGE_SIZE];

typedef int (*HostSimMainFn)(int argc, char** argv);

static int EndsWith(const char* s, const char* suffix) {
    size_t n = strlen(s), m = strlen(suffix);
    return n >= m && _stricmp(s + n - m, suffix) == 0;
}

int main(int argc, char** argv) {
    unsigned int low = (unsigned int)(size_t)g_hostRange;
    if (low > HOST_LOW || low + HOST_RANGE_SIZE < HOST_HIGH) {
        fprintf(stderr, "launcher: host range at %#x does not cover %#x..%#x\n", low, HOST_LOW, HOST_HIGH);
        return 3;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: launcher TEST.dll [args...] | launcher PLUGIN.asi...\n");
        return 2;
    }
    if (EndsWith(argv[1], ".asi")) {
        int failed = 0;
        for (int i = 1; i < argc; ++i) {
            HMODULE plugin = LoadLibraryA(argv[i]);
            printf("%s: %s\n", argv[i], plugin ? "loaded" : "failed to load");
            failed |= plugin == NULL;
        }
        return failed;
    }
    HMODULE dll = LoadLibraryA(argv[1]);
    if (!dll) {
        fprintf(stderr, "launcher: cannot load %s (error %lu)\n", argv[1], GetLastError());
        return 4;
    }
    HostSimMainFn run = (HostSimMainFn)(void*)GetProcAddress(dll, "HostSimMain");
    if (!run) {
        fprintf(stderr, "launcher: %s has no HostSimMain\n", argv[1]);
        return 4;
    }
    fflush(stdout);
    return run(argc - 1, argv + 1);
}
