// The ring of mixed frames, and the three ways it is played: by the device directly, as a queue of blocks
// ("-wavonly"), or only in make-believe ("-simsound").
#pragma once

#include <array>

#include "platform/audio.h"

inline constexpr int kRingFrames = 16384;

// Every output is 16-bit stereo; the device converts from there.
struct dma_t {
    int speed = 0;  // Frames a second.

    // Frame t of the sound clock is at t modulo the size. Written under a platform::AudioLock.
    std::array<platform::AudioFrame, kRingFrames> buffer{};
};

extern dma_t dma;

// Whether an output runs. After the first start, only the kind that was chosen then is tried.
bool SNDDMA_Start();
void SNDDMA_Stop();
bool SNDDMA_IsRunning();

// While the window is inactive, the block queue takes nothing.
bool SNDDMA_IsBlocked();

// Whether the device has gone from under the ring.
bool SNDDMA_IsRingLost();

// The frame of the ring that leaves next.
int SNDDMA_GetPosition();

// Tops the block queue up from the frames that are mixed beyond the position. When its device has gone, the output
// stops.
void SNDDMA_SubmitBlocks(int mixed_frames);
