/*
 * Holds one process-wide record, built on first use, that counts calls by routine and can be
 * emptied in place.
 */
#include "hostsim/record.h"

namespace hostsim {

Recorder& Rec() {
    static Recorder recorder;
    return recorder;
}

void Recorder::ClearDraws() {
    rects.clear();
    texts.clear();
    lineTests.clear();
    boneQueries.clear();
    destroyedTextures.clear();
    calls.clear();
    queuedTextDraws = 0;
}

void CountCall(const char* routine) { ++Rec().calls[routine]; }

}  // namespace hostsim
