// Security-camera pieces of the simulated host: camera objects with a render-frame tree (an
// optional moving head), model-information records of the camera and desk models, coronas,
// collision attachments, the in-game time of day and the ped crouch bit.
#pragma once
#include <cstdint>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct Corona {
    std::uint32_t id;
    std::uint8_t r, g, b, alpha;
    host::RwV3d point;
    float radius;
    float fixedFloats[4];  // arguments 9, 15, 17, 19
    int fixedInts[10];     // arguments 2, 10..14, 16, 18, 20, 21
};

struct SecCamRecord {
    std::vector<Corona> coronas;
    std::vector<void*> colModelsSet;  // collision models attached, in order
    int frameUpdates = 0;
};

SecCamRecord& SecCamRec();

// A live object of model `model` (3180 by default) at `position`, turned to `heading` radians
// (forward = (-sin h, cos h, 0)), health 1000. With `withHead` its render object has a root
// frame and two children; the second one (local y 0.12) is the head.
void* SpawnCameraObject(host::RwV3d position, float heading, bool withHead, int model = 3180);
// The head frame of a camera object spawned with a head, else null.
void* HeadFrameOf(const void* object);
void SetObjectHealth(void* object, float health);
void SetCrouching(void* ped, bool crouching);
void SetTimeOfDay(std::uint8_t hours, std::uint8_t minutes);

// The two model-information records (camera, desk) and the collision model each had at start.
void* CameraModelInfo();
void* DeskModelInfo();
void* OriginalColModel(int which);
void* ColModelOf(void* modelInfo);

}  // namespace hostsim
