// Chooses, starts and feeds the output of the sound effects.
#include "sound/output.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/args.h"
#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "sound/sound.h"

// Opens one of three outputs, all fed from this one ring of mixed frames. The first start tries
// the direct output and then the block queue, and the kind it records limits later starts. The
// direct output plays from the ring itself, while the queue is handed copies of its blocks, and
// the simulated one only derives a position from the host's clock. Whichever opens must set the
// speed, because resampling and the mixing lead depend on it.
dma_t dma;

namespace {

constexpr int kDefaultRate = 11025;
constexpr int kSimulatedRate = 22050;
constexpr int kBlockFrames = 256;
constexpr size_t kQueuedBlocks = 8;

enum class OutputKind { None, Direct, Wave, Simulated };

struct {
    OutputKind running = OutputKind::None;
    std::optional<OutputKind> chosen;  // By the first start.
    std::unique_ptr<platform::AudioRing> ring;
    std::unique_ptr<platform::AudioQueue> blocks;
    int next_block = 0;  // Its first frame in the ring.
    // Counts nested blocks: after two calls to S_BlockSound, sound resumes only at the second
    // S_UnblockSound.
    int blocked = 0;
} output;

bool IsFirstStart() { return !output.chosen; }
bool MayTry(OutputKind kind) { return IsFirstStart() || output.chosen == kind; }

// The device takes any format and shares itself, so the two switches change nothing but this report.
void ReportDirectOutput() {
    const bool format_set = !COM_CheckParm("-snoforceformat");
    if (format_set) Con_Printf("Set primary sound buffer format: yes\n");
    Con_Print(format_set && COM_CheckParm("-primarysound") ? "Using primary sound buffer\n"
                                                           : "Using secondary sound buffer\n");
    Con_Printf("   %d channel(s)\n   %d bits/sample\n   %d bytes/sec\n", 2, 16, dma.speed);
    Con_Printf("DirectSound initialized\n");
}

bool SNDDMA_InitDirect() {
    output.ring = platform::AudioRing::Open(kDefaultRate, dma.buffer);
    if (!output.ring) {
        Con_Printf("DirectSound create failed\n");
        Con_Printf("DirectSound failed to init\n");
        return false;
    }
    dma.speed = kDefaultRate;
    if (IsFirstStart()) ReportDirectOutput();
    return true;
}

bool SNDDMA_InitWaveOut() {
    const std::optional<std::string_view> speed = COM_ParmValue("-sndspeed");
    const int rate = speed ? COM_TextToInt(*speed) : kDefaultRate;
    output.blocks = platform::AudioQueue::Open(rate);
    if (!output.blocks) {
        Con_Printf("waveOutOpen failed\n");
        Con_Printf("Wave sound failed to init\n");
        return false;
    }
    dma.speed = rate;
    output.next_block = 0;
    if (IsFirstStart()) Con_Printf("Wave sound initialized\n");
    return true;
}

OutputKind OpenOutput() {
    if (COM_CheckParm("-simsound")) {
        dma.speed = kSimulatedRate;
        return OutputKind::Simulated;
    }
    if (!COM_CheckParm("-wavonly") && MayTry(OutputKind::Direct) && SNDDMA_InitDirect()) return OutputKind::Direct;
    if (MayTry(OutputKind::Wave) && SNDDMA_InitWaveOut()) return OutputKind::Wave;
    return OutputKind::None;
}

// The block is erased like the ring's played frames, so that nothing is heard twice.
void SubmitNextBlock() {
    // The ring holds exactly 64 blocks, so a block never runs past its end; after the one at
    // 16128, the next starts at 0.
    const std::span block = std::span(dma.buffer).subspan(output.next_block, kBlockFrames);
    output.blocks->Append(block);
    std::ranges::fill(block, platform::AudioFrame{});
    output.next_block = (output.next_block + kBlockFrames) % kRingFrames;
}

}  // namespace

bool SNDDMA_Start() {
    // The old output closes before the buffer is cleared, since that clearing takes no audio lock.
    SNDDMA_Stop();
    dma.buffer = {};
    output.running = OpenOutput();
    // Stored only after opening, which still has to see whether this is the first start. A failure
    // stores None, and then neither the direct output nor the queue is tried again.
    output.chosen = output.running;
    return SNDDMA_IsRunning();
}

void SNDDMA_Stop() {
    output.ring.reset();
    output.blocks.reset();
    output.running = OutputKind::None;
}

bool SNDDMA_IsRunning() { return output.running != OutputKind::None; }
bool SNDDMA_IsBlocked() { return output.blocked > 0; }
bool SNDDMA_IsRingLost() { return output.ring && !platform::AudioDeviceWorks(); }

int SNDDMA_GetPosition() {
    if (output.ring) return static_cast<int>(output.ring->Cursor());
    // This is the next block to submit, not the one being heard, so it moves only when
    // SubmitNextBlock runs.
    if (output.blocks) return output.next_block;
    // One second at 22050 frames a second gives 22050 - 16384 = 5666.
    return ToInt(std::fmod(realtime * dma.speed, kRingFrames));
}

void SNDDMA_SubmitBlocks(int mixed_frames) {
    if (!output.blocks) return;
    if (!platform::AudioDeviceWorks()) {
        Con_Printf("Failed to write block to device\n");
        return SNDDMA_Stop();
    }
    // Rounded up, so a partly played block still fills a place: 257 frames count as 2 blocks. This
    // keeps the queue within its 8 blocks and the subtraction below from going under zero.
    const size_t queued = (output.blocks->QueuedFrames() + kBlockFrames - 1) / kBlockFrames;
    if (queued == 0) Con_DevPrintf("Sound overrun\n");

    // A block goes out even when less than one is mixed, or the position would never move again.
    const size_t ready = std::max(1, mixed_frames / kBlockFrames);
    // With 600 frames mixed, 2 blocks are ready; if 7 are queued, only 1 goes out.
    for (size_t count = std::min(ready, kQueuedBlocks - queued); count > 0; --count) SubmitNextBlock();
}

void S_ClearBuffer() {
    const platform::AudioLock lock;
    dma.buffer = {};
}

void S_BlockSound() {
    if (output.chosen != OutputKind::Wave) return;
    // Only the first block empties the queue, but each one is counted, even while the output is
    // stopped.
    if (output.blocked++ == 0 && output.blocks) output.blocks->Clear();
}

void S_UnblockSound() {
    // S_BlockSound counts nothing for the other kinds of output, so an unblock can arrive with the
    // count at zero.
    if (output.blocked > 0) --output.blocked;
}
