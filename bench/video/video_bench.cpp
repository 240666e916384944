// In the simulated host under Wine: (1) decode throughput of a 1280x720, 30 fps clip through the
// source reader, with our YUV conversion when the decoder refuses RGB32, against the clip's frame
// rate; (2) the per-frame cost of fieldkit's EndScene hook on a real device, with and without a
// new frame to upload, against the device's own EndScene. Run with
// scripts/run-in-host.sh hostsim_launcher.exe video_bench.dll; it prints and never fails.
#include <windows.h>
#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "video/core/frame_copy.h"
#include "video/core/yuv.h"
#include "video_device.h"

namespace {

namespace core = mod_kirovideo::core;

// Seconds on the performance counter. The starting point is arbitrary, so only differences between
// two calls mean anything.
double Now() {
    LARGE_INTEGER c, f;
    QueryPerformanceCounter(&c);
    QueryPerformanceFrequency(&f);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// Asks the reader to deliver its first video stream in the given subtype and returns false if it
// refuses, which lets the caller try another. The chain stops at the first failure; type is still
// null if its creation failed, hence the check before Release.
bool SetSubtype(IMFSourceReader* reader, const GUID& subtype) {
    IMFMediaType* type = nullptr;
    bool ok = SUCCEEDED(MFCreateMediaType(&type)) && SUCCEEDED(type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video)) &&
              SUCCEEDED(type->SetGUID(MF_MT_SUBTYPE, subtype)) &&
              SUCCEEDED(reader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, nullptr, type));
    if (type) type->Release();
    return ok;
}

class VideoBench : public videotest::VideoHost {};

TEST_F(VideoBench, DecodeThroughput1280x720) {
    // COM has to be up before Media Foundation starts, and both before the reader is made; the end
    // of the test shuts them down in reverse order.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(SUCCEEDED(MFStartup(MF_VERSION, MFSTARTUP_FULL)));
    IMFAttributes* attributes = nullptr;
    MFCreateAttributes(&attributes, 2);
    // This lets the reader itself convert YUV to RGB32. It has to be set before the reader is
    // created, because the attributes are handed over at creation.
    attributes->SetUINT32(MF_SOURCE_READER_ENABLE_VIDEO_PROCESSING, TRUE);
    IMFSourceReader* reader = nullptr;
    const std::string path = videotest::ClipPath("wide720.avi");
    std::wstring wide(path.begin(), path.end());
    ASSERT_TRUE(SUCCEEDED(MFCreateSourceReaderFromURL(wide.c_str(), attributes, &reader)));
    const char* format = "RGB32";
    core::YuvLayout layout = core::YuvLayout::kNv12;
    if (!SetSubtype(reader, MFVideoFormat_RGB32)) {
        struct Choice { const GUID* g; core::YuvLayout l; const char* name; };
        const Choice choices[] = {{&MFVideoFormat_NV12, core::YuvLayout::kNv12, "NV12"},
                                  {&MFVideoFormat_I420, core::YuvLayout::kI420, "I420"},
                                  {&MFVideoFormat_YV12, core::YuvLayout::kYv12, "YV12"},
                                  {&MFVideoFormat_YUY2, core::YuvLayout::kYuy2, "YUY2"}};
        format = nullptr;
        // The first layout the reader accepts wins, so the order of the table is the order of
        // preference. If none is accepted, format stays null and the assertion below ends the
        // test.
        for (const Choice& c : choices) {
            if (SetSubtype(reader, *c.g)) {
                format = c.name;
                layout = c.l;
                break;
            }
        }
        ASSERT_NE(nullptr, format);
    }
    const int w = 1280, h = 720;
    // YUY2 packs two bytes per pixel into one plane, so a row is 2560 bytes; in the other layouts
    // a luma row is one byte per pixel, 1280.
    const int stride = layout == core::YuvLayout::kYuy2 ? w * 2 : w;
    std::vector<std::uint8_t> frame(core::FrameBytes(w, h));
    int frames = 0;
    double convertSeconds = 0;
    const double t0 = Now();
    for (;;) {
        DWORD flags = 0;
        LONGLONG timestamp = 0;
        IMFSample* sample = nullptr;
        if (FAILED(reader->ReadSample(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, nullptr, &flags, &timestamp, &sample)) ||
            (flags & MF_SOURCE_READERF_ENDOFSTREAM)) {
            // A sample may come along with the end flag, so it is released here before leaving the
            // loop.
            if (sample) sample->Release();
            break;
        }
        // A read can succeed without delivering a sample; such a round is not counted as a frame.
        if (!sample) continue;
        IMFMediaBuffer* buffer = nullptr;
        BYTE* data = nullptr;
        DWORD length = 0;
        if (SUCCEEDED(sample->ConvertToContiguousBuffer(&buffer)) && SUCCEEDED(buffer->Lock(&data, nullptr, &length))) {
            // Only the conversion is timed here. The data pointer is valid until Unlock, so the
            // work has to finish before that.
            const double c0 = Now();
            if (std::string(format) == "RGB32") {
                if (core::IsCopyableRgb32(w, h, w * 4, length)) core::CopyRgb32TopDown(data, w, h, w * 4, frame.data());
            } else {
                core::ConvertYuvToBgrx(layout, data, length, w, h, stride, frame.data());
            }
            convertSeconds += Now() - c0;
            buffer->Unlock();
        }
        if (buffer) buffer->Release();
        sample->Release();
        ++frames;
    }
    const double seconds = Now() - t0;
    // The rate covers decoding and conversion together: 300 frames in 5 s would be 60 frames/s,
    // twice what playback needs. The conversion average is guarded against a clip that yields no
    // frame.
    std::printf("decode 1280x720 (%s from the decoder): %d frames in %.2f s = %.1f frames/s against 30 fps "
                "(our conversion %.1f ms a frame)\n",
                format, frames, seconds, frames / seconds, frames ? convertSeconds * 1000 / frames : 0.0);
    reader->Release();
    attributes->Release();
    MFShutdown();
    CoUninitialize();
}

TEST_F(VideoBench, EndSceneHookPerFrame) {
    constexpr int kCalls = 300;
    auto timeCalls = [&](int calls, std::vector<double>& out) {
        for (int i = 0; i < calls; ++i) {
            // EndScene needs a matching BeginScene, which stays outside the timed part.
            device->BeginScene();
            const double t = Now();
            device->EndScene();
            out.push_back((Now() - t) * 1e6);
        }
    };
    // Takes a copy, so sorting leaves the caller's samples in order. For 300 samples it picks
    // index 150, the upper of the two middle values; a few slow calls hardly move it. An empty
    // list gives 0.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::vector<double> bare;
    // Must come before Load, while EndScene is still the device's own.
    timeCalls(kCalls, bare);

    Load();
    // Playing: each call draws the cover and the picture; a call after a new decoded frame also
    // uploads it. Frames arrive every 33 ms, so calls 40 ms apart nearly all upload, calls
    // back to back nearly all do not.
    ASSERT_EQ(1, play(videotest::ClipPath("wide720.avi").c_str(), 0));
    // These 20 samples are thrown away, so one-off work in the first calls after play stays out of
    // the medians.
    std::vector<double> warm;
    timeCalls(20, warm);
    std::vector<double> withoutNew, withNew;
    timeCalls(kCalls, withoutNew);
    // The 30 rounds take at least 1.2 s. Checking isPlaying before each round ends the series
    // early if the clip stops, and withNew then holds fewer samples.
    for (int i = 0; i < 30 && isPlaying(); ++i) {
        Sleep(40);
        timeCalls(1, withNew);
    }
    stop();
    std::vector<double> stopped;
    // Taken after stop with the plug-in still loaded, so it shows what the hook costs when there
    // is nothing to play.
    timeCalls(kCalls, stopped);
    std::printf("EndScene median: device alone %.1f us; hooked, clip stopped %.1f us; playing without a new frame "
                "%.1f us; playing with a new 1280x720 frame %.1f us\n",
                median(bare), median(stopped), median(withoutNew), median(withNew));
}

}  // namespace
