// Security cameras: per camera the motion, head pose and light point of the game-process hook,
// and the head point, cone and score of the player check (the scene of the seccam benchmark).
#include "bench/seccam/camera_scene.h"
#include "module_work.h"

namespace frame_bench {

namespace {

mod_seccam::core::CameraTable g_cams;
int g_object;

void Fill(int quarters) { seccam_scene::FillCameras(g_cams, Filled(mod_seccam::core::kMaxCameras, quarters), &g_object); }

float Frame(std::uint32_t nowMs) {
    return seccam_scene::MoveAndPoseCameras(g_cams) + seccam_scene::CheckCameras(g_cams) +
           static_cast<float>(nowMs & 1);
}

}  // namespace

const ModuleWork kSeccamWork{"seccam", "64 cameras moving, posed and checked", &Fill, &Frame};

}  // namespace frame_bench
