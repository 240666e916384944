// Host-free cost of the spray decals: one frame's looks and meshes for 80 records against a
// floor that copies the records, and the one-off work of a picture load. Prints figures; never
// fails.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "spray/core/decal_math.h"
#include "spray/core/tag_pixels.h"

namespace {

using namespace mod_spray::core;
using Clock = std::chrono::steady_clock;
constexpr int kFrames = 5000;

SprayRecords g_records, g_copy;
// One set of output buffers serves every record: each mesh overwrites the one before, so a result
// must be read before the next build.
host::RwIm3DVertex g_verts[kGridCells];
host::RwIm3DVertex g_brackets[kBracketVertexCount];
std::uint16_t g_bracketIdx[kBracketIndexCount];
volatile std::uint32_t g_sink;

// Fills every record of the table, so no slot is skipped as unused. Archived records and the
// preview have progress 1 and the spots 0.5, which puts both finished and half-done pictures into
// the frame. Positions form rows of ten: i = 23 lands at x = 3, z = 1 + 2 * 0.5 = 2.
void Fill() {
    auto fill = [](SpraySpot& s, int i, float progress) {
        s.used = 1;
        s.width = 1.5f;
        s.height = 1.6f;
        s.underlay = 1;
        s.pos = {float(i % 10), 5, 1 + float(i / 10) * 0.5f};
        s.normal = {0, -1, 0};
        s.progress = progress;
        s.gridHasHits = 1;
        s.surfaceFitted = 1;
        for (int k = 0; k < kGridCells; ++k) s.gridOffsets[k] = 0.01f * k;
    };
    for (int i = 0; i < kArchiveCapacity; ++i) fill(g_records.persisted[i], i, 1.0f);
    g_records.persistedCount = kArchiveCapacity;
    for (int i = 0; i < kSpotCount; ++i) fill(g_records.spots[i], i, 0.5f);
    fill(g_records.preview, 0, 1.0f);
}

// Does one record's share of a frame: wall basis, distance from a fixed viewpoint, look, then the
// meshes that the look asks for. The viewpoint lies on the side the normals point to, about 15
// units from the records at x = 0.
void DrawRecord(const SpraySpot& s, bool preview, std::uint32_t now) {
    const WallBasis b = MakeWallBasis(s.normal);
    const float dist = Length(RwV3d{0, -10, 2} - s.pos);
    const RecordLook look = ComputeRecordLook(s, preview, {dist, 1.0f, 1.0f, NightTint(21, 30), now});
    for (const DecalLook* d : {&look.underlay, &look.tag}) {
        if (!d->draw) continue;
        BuildDecalVertices(g_verts, s.pos, b, d->halfW, d->halfH, d->lift, d->reveal, d->revealMode, d->alpha, d->rgb,
                           s.gridOffsets);
        // Reading one vertex back into the volatile sink keeps the mesh build from being optimised
        // away.
        g_sink = g_sink + g_verts[17].color;
    }
    if (look.brackets.draw) {
        BuildBracketMesh(g_brackets, g_bracketIdx, s.pos, b, look.brackets.halfW, look.brackets.halfH,
                         look.brackets.lift, look.brackets.argb);
        g_sink = g_sink + g_brackets[5].color;
    }
}

template <class Fn>
double MicrosPer(int runs, Fn fn) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) fn(i);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
}

}  // namespace

int main() {
    Fill();
    const double frame = MicrosPer(kFrames, [](int i) {
        // Time moves on 33 ms per frame, so parts of the look that depend on it are not computed
        // for one fixed moment.
        const std::uint32_t now = 50000u + std::uint32_t(i) * 33u;
        DrawRecord(g_records.preview, true, now);
        for (const SpraySpot& s : g_records.persisted) DrawRecord(s, false, now);
        for (const SpraySpot& s : g_records.spots) DrawRecord(s, false, now);
    });
    const double floor = MicrosPer(kFrames, [](int) {
        std::memcpy(&g_copy, &g_records, sizeof g_records);
        g_sink = g_sink + g_copy.spots[3].used;
    });
    // The counts in this text are written by hand (1 + 64 + 15 = 80) and must be changed together
    // with the table capacities.
    std::printf("decal frame, 80 records (preview, 64 archived, 15 spots): %.2f us\n", frame);
    std::printf("floor, copying the records:                            %.2f us\n", floor);

    const int srcW = 4096, srcH = 2048, dst = 1024;
    std::unique_ptr<std::uint8_t[]> src(new std::uint8_t[std::size_t(srcW) * srcH * 4]);
    // Multiplying the index and keeping bits 24 to 31 gives a repeatable pattern that varies in
    // all four channels, alpha included, without needing a picture file.
    for (std::size_t i = 0; i < std::size_t(srcW) * srcH * 4; ++i) src[i] = std::uint8_t((i * 2654435761u) >> 24);
    std::unique_ptr<std::uint8_t[]> tex(new std::uint8_t[std::size_t(dst) * dst * 4]);
    std::unique_ptr<std::uint8_t[]> scratch(new std::uint8_t[std::size_t(dst) * dst * 2]);
    // Must run before the next step, which takes tex as its input. Each of the three runs writes
    // the same target again.
    const double resample =
        MicrosPer(3, [&](int) { ResampleAlphaWeighted(src.get(), srcW * 4, srcW, srcH, tex.get(), dst, dst); });
    // tex is not restored between runs, so the second and third start from what the run before
    // left in it.
    const double bleed = MicrosPer(3, [&](int) { PrepareTagTexels(tex.get(), dst, dst, scratch.get()); });
    std::unique_ptr<std::uint8_t[]> tag(new std::uint8_t[kProceduralSide * kProceduralSide * 4]);
    // Twenty runs over i % 5 paint each of the five variants four times, so the average weighs
    // them equally.
    const double procedural = MicrosPer(20, [&](int i) { PaintProceduralTag(i % 5, tag.get()); });
    std::printf("picture load, 4096 x 2048 into 1024 x 1024: resample %.1f ms, edge bleeding %.1f ms\n",
                resample / 1000, bleed / 1000);
    std::printf("procedural tag, 128 x 128: %.2f ms\n", procedural / 1000);
    return 0;
}
