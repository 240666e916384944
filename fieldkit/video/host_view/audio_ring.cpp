/*
 * Plays PCM sound through waveOut from a ring of buffers owned by the object. Submit copies a
 * block into the slot at next_, writes it to the device and steps on, so slots come round in the
 * order they were queued. The driver reads a buffer until its header leaves the queue; hence
 * callers test the slot first, and closing resets the device before any memory is freed.
 */
#include "video/host_view/audio_ring.h"

#include <cstring>

namespace mod_kirovideo {

bool AudioRing::Open(int channels, int sampleRate, int bitsPerSample) {
    Close();
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = static_cast<WORD>(bitsPerSample);
    // Bytes for one sample of all channels: 2 channels of 16 bits give 4, and 44100 Hz then makes
    // 176400 bytes a second.
    format.nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    open_ = waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
    if (!open_) device_ = nullptr;
    return open_;
}

void AudioRing::Close() {
    ReturnBuffers();
    if (device_) waveOutClose(device_);
    Forget();
}

void AudioRing::Abandon() {
    ReturnBuffers();
    // waveOutClose has the shape of a thread routine: one pointer-sized argument, stdcall.
    if (device_) {
        QueueUserWorkItem(reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(&waveOutClose)), device_,
                          WT_EXECUTEDEFAULT);
    }
    Forget();
}

void AudioRing::ReturnBuffers() {
    if (device_) {
        // The reset takes all buffers out of the queue; a header still queued could not be
        // unprepared.
        waveOutReset(device_);
        for (WAVEHDR& header : headers_) {
            if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, &header, sizeof header);
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        headers_[i] = WAVEHDR{};
        // Swapping with an empty vector gives the memory back, where clear would keep it.
        std::vector<std::uint8_t>().swap(buffers_[i]);
    }
}

void AudioRing::Forget() {
    device_ = nullptr;
    next_ = 0;
    open_ = false;
}

bool AudioRing::IsQueued(int slot) const { return (headers_[slot].dwFlags & WHDR_INQUEUE) != 0; }

bool AudioRing::AnySlotQueued() const {
    for (int i = 0; i < kSlots; ++i) {
        if (IsQueued(i)) return true;
    }
    return false;
}

void AudioRing::Submit(const std::uint8_t* data, std::uint32_t length) {
    WAVEHDR& header = headers_[next_];
    // The header of the last round must be unprepared before assign may move its buffer.
    if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, &header, sizeof header);
    std::vector<std::uint8_t>& buffer = buffers_[next_];
    buffer.assign(data, data + length);
    header = WAVEHDR{};
    header.lpData = reinterpret_cast<LPSTR>(buffer.data());
    header.dwBufferLength = length;
    if (waveOutPrepareHeader(device_, &header, sizeof header) == MMSYSERR_NOERROR) {
        waveOutWrite(device_, &header, sizeof header);
    }
    next_ = (next_ + 1) % kSlots;
}

}  // namespace mod_kirovideo
