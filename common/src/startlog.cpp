/*
 * Writes the log through one gate: while g_path is empty, Line drops whatever it is given. Begin
 * finds the path, empties the existing file and opens the start-up phase, so it has to run before
 * the reporting calls. EndStartup closes that phase; from then on start-up lines are dropped and
 * the others pass a table of hashes that lets a repeated line through once. The file is opened and
 * closed again for each write, so no handle is held between lines.
 */
#include "../startlog.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "../host/version.h"
#include "../probes.h"

#ifndef FK_SUITE_VERSION
#define FK_SUITE_VERSION "unknown"
#endif

namespace fk::startlog {

namespace {

// Start-up and the exports run on the game's thread; tickfree's one write runs on its worker
// after the entry has written its lines.
char g_path[MAX_PATH] = {};
bool g_startup = false;
// Borrowed pointer, not a copy: the part's text must outlive the PartScope that set it.
const char* g_part = nullptr;
HostAddr g_lastRefusedSite = 0;
bool g_lastRefusedValid = false;

// Lines written after start-up, each once: a host write redone on every field-of-view change or
// an INI file loaded at every objective does not grow the file.
constexpr int kLaterLines = 64;
// Hashes of the finished lines, not their texts, so a line is recognised by its 32-bit value
// alone.
std::uint32_t g_laterSeen[kLaterLines];
int g_laterCount = 0;
bool g_laterFull = false;

constexpr char kLeftOut[] = "(further lines left out)\r\n";

HMODULE ThisModule() {
    HMODULE module = nullptr;
    // The function's own address picks the module this code is linked into, and the unchanged
    // reference count means no FreeLibrary is owed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

// "<folder>\<name>.log" for the module's "<folder>\<name>.<ext>"; false when it does not fit.
bool LogPathOf(HMODULE module, char out[MAX_PATH]) {
    const DWORD n = GetModuleFileNameA(module, out, MAX_PATH);
    // A path that does not fit is cut and reported with the full buffer size, so n equal to
    // MAX_PATH is a failure too.
    if (n == 0 || n >= MAX_PATH) return false;
    char* name = std::strrchr(out, '\\');
    name = name ? name + 1 : out;
    // The search starts after the last backslash, so a dot in a folder name is not taken for the
    // extension.
    char* dot = std::strrchr(name, '.');
    if (!dot) dot = out + n;
    // sizeof ".log" is 5 with its terminator, so with a MAX_PATH of 260 the dot may sit at offset
    // 255 at most.
    if (static_cast<std::size_t>(dot - out) + sizeof ".log" > MAX_PATH) return false;
    std::memcpy(dot, ".log", sizeof ".log");
    return true;
}

void Append(const char* text, std::size_t size) {
    // OPEN_EXISTING keeps a log deleted during play from being created again, and append access
    // puts the write at the file's current end.
    const HANDLE file = CreateFileA(g_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(file);
}

std::uint32_t Fnv1a(const char* text, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<std::uint8_t>(text[i])) * 16777619u;
    return h;
}

// True the first time a line is seen after start-up, while the table has room.
bool FirstTimeLater(const char* text, std::size_t size) {
    const std::uint32_t h = Fnv1a(text, size);
    for (int i = 0; i < g_laterCount; ++i) {
        if (g_laterSeen[i] == h) return false;
    }
    // A full table still recognises its 64 known lines above; the first new one writes the closing
    // notice, later ones vanish silently.
    if (g_laterCount == kLaterLines) {
        if (!g_laterFull) Append(kLeftOut, sizeof kLeftOut - 1);
        g_laterFull = true;
        return false;
    }
    g_laterSeen[g_laterCount++] = h;
    return true;
}

// `startupOnly` lines (sites written as asked) are dropped after start-up.
void Line(bool startupOnly, const char* format, ...) {
    if (!g_path[0] || (startupOnly && !g_startup)) return;
    char text[MAX_PATH + 96];
    int n = 0;
    if (g_part) n = std::snprintf(text, sizeof text, "%s: ", g_part);
    va_list args;
    va_start(args, format);
    const int body = std::vsnprintf(text + n, sizeof text - n, format, args);
    va_end(args);
    if (body < 0) return;
    n += body;
    // vsnprintf returns the length it wanted, not what fitted. In this 356-byte buffer a wanted
    // 400 becomes 353, leaving room for the line end at 353 and 354.
    if (n > static_cast<int>(sizeof text) - 3) n = sizeof text - 3;
    text[n++] = '\r';
    text[n++] = '\n';
    // The hash covers the part prefix as well, so the same message under two parts counts as two
    // lines.
    if (!g_startup && !FirstTimeLater(text, n)) return;
    Append(text, n);
}

unsigned Hex(HostAddr a) { return static_cast<unsigned>(a); }

// File name of the module holding `address`, or null outside every module.
const char* ModuleNameAt(HostAddr address, char* buffer, DWORD size) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(address), &module) ||
        GetModuleFileNameA(module, buffer, size) == 0) {
        return nullptr;
    }
    const char* name = std::strrchr(buffer, '\\');
    return name ? name + 1 : buffer;
}

bool InHostOrThisPlugin(HostAddr address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(address), &module)) {
        return false;
    }
    return module == GetModuleHandleA(nullptr) || module == ThisModule();
}

void Chained(const char* what, HostAddr site, HostAddr previous) {
    char file[MAX_PATH];
    const char* owner = ModuleNameAt(previous, file, sizeof file);
    Line(true, "0x%08X chained onto a foreign %s (to 0x%08X in %s)", Hex(site), what, Hex(previous),
         owner ? owner : "memory outside any module");
}

}  // namespace

void Begin(const char* plugin) {
    // Cleared first, so an early return below leaves logging off instead of writing to a previous
    // path.
    g_path[0] = '\0';
    g_part = nullptr;
    g_startup = true;
    g_laterCount = 0;
    g_laterFull = false;
    g_lastRefusedValid = false;
    char path[MAX_PATH];
    if (!LogPathOf(ThisModule(), path)) return;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    // TRUNCATE_EXISTING empties the file but does not create one; g_path is set only after this
    // open has proved that the file can be written.
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    CloseHandle(file);
    std::memcpy(g_path, path, sizeof path);
    Line(true, "%s %s", plugin, FK_SUITE_VERSION);
}

void EndStartup() {
    g_part = nullptr;
    g_startup = false;
}

bool Enabled() { return g_path[0] != '\0'; }

void Host(const char* verdict) { Line(true, "host: %s", verdict); }

void HostUs10() {
    if (!g_path[0]) return;
    namespace v = host::version;
    // Both words are probed before IsUs10 runs; if either is unreadable the verdict is "not 1.0
    // US".
    const bool readable = IsValidReadPtr(reinterpret_cast<const void*>(v::kWordA), 4) &&
                          IsValidReadPtr(reinterpret_cast<const void*>(v::kWordB), 4);
    Host(readable && v::IsUs10() ? "1.0 US" : "not 1.0 US");
}

void Note(const char* text) { Line(true, "%s", text); }

// Scopes nest: the destructor puts the outer part back, so they must end in reverse order of
// creation.
PartScope::PartScope(const char* part) : previous_(g_part) { g_part = part; }
PartScope::~PartScope() { g_part = previous_; }

void Installed(HostAddr site) { Line(true, "0x%08X installed", Hex(site)); }

void Redirected(HostAddr site, HostAddr previous) {
    // Line would drop the text anyway; leaving here saves the module lookups.
    if (!g_path[0] || !g_startup) return;
    if (InHostOrThisPlugin(previous)) {
        Installed(site);
    } else {
        Chained("redirection", site, previous);
    }
}

void ChainedEntry(HostAddr site, HostAddr previous) {
    if (!g_path[0] || !g_startup) return;
    if (InHostOrThisPlugin(previous)) {
        Installed(site);
    } else {
        Chained("jump", site, previous);
    }
}

void Refused(HostAddr site, const char* why) {
    // Remembered even when no log is open. Only the latest site is kept, so RefusedUnlessNoted
    // must follow its patch attempt before another site is refused.
    g_lastRefusedSite = site;
    g_lastRefusedValid = true;
    Line(false, "0x%08X refused: %s", Hex(site), why);
}

void RefusedUnlessNoted(HostAddr site, const char* why) {
    if (g_lastRefusedValid && g_lastRefusedSite == site) return;
    Refused(site, why);
}

void IniFile(const char* path) { Line(false, "ini file: %s", path); }

void Replaced(const char* key, const char* given, const char* used) {
    Line(false, "ini value %s: given %s, used %s", key, given, used);
}

}  // namespace fk::startlog
