// fieldkit_preview.dll, run by the host-range launcher:
//   hostsim_launcher.exe fieldkit_preview.dll MISSION.ini OUTDIR [HEALTH%] [WxH ...]
// For each zone type the mission has and each resolution (default 1280x720 and 1920x1080) it
// writes OUTDIR\<type>_<W>x<H>.png: the tint and the zone HUD panel with the player standing in
// the zone at HEALTH% (default 50) of full health, consequences held off and the health set back
// before the pictured frame so the bars show that value; and for danger zones OUTDIR\danger_<W>x<H>_banner.png with the instant-fail banner.
// Exit code 0 when every picture was written, 1 otherwise, 2 for wrong arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim/debug_output.h"
#include "preview_scene.h"

namespace {

const char* const kTypeNames[3] = {"danger", "safe", "healer"};

struct Size {
    int width, height;
};

bool ParseSize(const char* text, Size& out) {
    return std::sscanf(text, "%dx%d", &out.width, &out.height) == 2 && out.width >= 320 && out.height >= 200 &&
           out.width <= 7680 && out.height <= 4320;
}

std::string FullPath(const char* path) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
    return n > 0 && n < sizeof full ? std::string(full) : std::string(path);
}

int Run(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fieldkit_preview.dll MISSION.ini OUTDIR [HEALTH%%] [WxH ...]\n");
        return 2;
    }
    const std::string ini = FullPath(argv[1]);
    const std::string out = FullPath(argv[2]);
    int health = 50;
    std::vector<Size> sizes;
    for (int i = 3; i < argc; ++i) {
        Size s{};
        if (ParseSize(argv[i], s)) {
            sizes.push_back(s);
        } else if (i == 3 && std::atoi(argv[i]) >= 0 && std::atoi(argv[i]) <= 100) {
            health = std::atoi(argv[i]);
        } else {
            std::fprintf(stderr, "fieldkit_preview: \"%s\" is neither a health share (0 to 100) nor WxH\n", argv[i]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1280, 720}, {1920, 1080}};
    if (GetFileAttributesA(ini.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "fieldkit_preview: %s: no such file\n", ini.c_str());
        return 2;
    }
    CreateDirectoryA(out.c_str(), nullptr);

    preview::ZoneSpot spots[3];
    preview::FindZones(ini, spots);
    int written = 0, failed = 0;
    for (const Size& size : sizes) {
        for (const preview::ZoneSpot& spot : spots) {
            if (spot.type < 0) continue;
            const std::string stem = out + "\\" + kTypeNames[spot.type] + "_" + std::to_string(size.width) + "x" +
                                     std::to_string(size.height);
            std::vector<std::pair<std::string, preview::Scene>> pictures = {
                {stem + ".png", preview::PanelScene(ini, spot, size.width, size.height, health)}};
            if (spot.type == 0)
                pictures.push_back(
                    {stem + "_banner.png", preview::BannerScene(ini, spot, size.width, size.height, health)});
            for (const auto& [path, scene] : pictures) {
                std::string error;
                if (preview::RenderScene(scene, path, error)) {
                    std::printf("%s\n", path.c_str());
                    ++written;
                } else {
                    std::fprintf(stderr, "fieldkit_preview: %s\n", error.c_str());
                    ++failed;
                }
            }
        }
    }
    if (written + failed == 0) std::fprintf(stderr, "fieldkit_preview: %s has no zones in [ZONES]\n", ini.c_str());
    return failed || written == 0 ? 1 : 0;
}

}  // namespace

extern "C" __declspec(dllexport) int HostSimMain(int argc, char** argv) {
    hostsim::SilenceDebugOutput(reinterpret_cast<const void*>(&HostSimMain));
    return Run(argc, argv);
}
