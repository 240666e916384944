// The start-up log a player asks for by creating an empty "<plugin>.log" beside the plug-in's
// file. When that file exists, the plug-in rewrites it at start-up with its name and version, the
// host-version result, every host site it wrote (installed, chained onto a foreign redirection,
// or refused and why), the INI files it reads and every INI value it clamped or replaced. After
// start-up only refusals, INI files and replaced values are appended, each line once. Without the
// file nothing is created or written. Writing never fails the plug-in: a line that cannot be
// written is dropped.
//
// The patching layer (patch.h, detour.h, patch_list.h, refusal.h) reports its sites here; the
// plug-ins call Begin, Host and EndStartup around their attach, the INI readers call IniFile and
// Replaced.
#pragma once
#include <cstdint>

namespace fk::startlog {

using HostAddr = std::uintptr_t;

// Looks for the log file beside the module holding this code and, when it exists, rewrites it
// with "<plugin> <version>". Starts the start-up phase.
void Begin(const char* plugin);
// Ends the start-up phase: from now on only refusals, INI files and replaced values are written.
void EndStartup();
bool Enabled();

// The host-version test: "host: <verdict>".
void Host(const char* verdict);
// "host: 1.0 US" or "host: not 1.0 US" from the host's version words (probed first).
void HostUs10();
// Any other line a plug-in wants a player to see at start-up ("<text>").
void Note(const char* text);

// Names the part (a fieldkit module) whose sites follow; null: none.
class PartScope {
public:
    explicit PartScope(const char* part);
    ~PartScope();
    PartScope(const PartScope&) = delete;
    PartScope& operator=(const PartScope&) = delete;

private:
    const char* previous_;
};

// A site written as asked.
void Installed(HostAddr site);
// A call site redirected whose previous destination was `previous`: installed when that lies in
// the host executable or in this plug-in, chained onto a foreign redirection otherwise.
void Redirected(HostAddr site, HostAddr previous);
// An entry whose existing jump to `previous` was kept as the way to the original routine.
void ChainedEntry(HostAddr site, HostAddr previous);
// A site left alone, and why.
void Refused(HostAddr site, const char* why);
// A refusal reported by the plug-in (refusal.h): written unless the patching layer already
// wrote one for the same site.
void RefusedUnlessNoted(HostAddr site, const char* why);

// An INI file read (written once per path).
void IniFile(const char* path);
// An INI value not used as given (clamped into range, or unreadable).
void Replaced(const char* key, const char* given, const char* used);

}  // namespace fk::startlog
