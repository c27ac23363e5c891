// Measuring and showing the frame rate.
#include "ui/frame_rate.h"

#include <algorithm>
#include <utility>

#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "video/draw.h"

namespace {

constexpr double kRefreshInterval = 0.1;
// Counted in scr.fps_frames.
constexpr int kSettlingFrames = 200;  // The first frames of a map count for neither extreme.
// Also the mark for "no lowest yet", so a rate of 1000 or more never becomes the lowest.
constexpr int kNoLowest = 1000;

struct {
    double last_frame = 0;
    double next_refresh = 0;  // client time
    int shown = 0;
    double mean = 0;
    int lowest = kNoLowest;
    int highest = 0;
} rate;

void RefreshShown(int fps) {
    // A new map sets the client's clock back.
    if (rate.next_refresh - cl.time > 1) rate.next_refresh = cl.time + kRefreshInterval;
    if (rate.next_refresh >= cl.time) return;
    rate.next_refresh = cl.time + kRefreshInterval;
    rate.shown = fps;
    // Comes after the interval check, so a slow spell prints one complaint per refresh and not one
    // per frame.
    if (static_cast<float>(fps) < fpscroak.value) Con_Printf(" %d FPS, %.0f Croak\n", fps, fpscroak.value);
}

void Accumulate(int fps) {
    const int frames = ++scr.fps_frames;
    // The old mean weighs as much as the frames counted: at frame 10, a mean of 60 and a new 71
    // give (71 + 600) / 11 = 61.
    rate.mean = rate.mean == 0 ? fps : (fps + frames * rate.mean) / (frames + 1);
    if (frames < kSettlingFrames) {
        rate.lowest = kNoLowest;
        rate.highest = 0;
        return;
    }
    // A frame of more than two seconds rounds to 0 and is left out.
    if (fps != 0) rate.lowest = std::min(rate.lowest, fps);
    rate.highest = std::max(rate.highest, fps);
}

}  // namespace

void SCR_CountFrame(double now) {
    if (!show_fps.on() && !fpscroak.on()) return;
    // The exchange stores this frame's time and yields the last one. A frame of 0.016 seconds
    // gives 62.5, which becomes 63.
    const int fps = ToInt(1 / (now - std::exchange(rate.last_frame, now)) + 0.5);
    RefreshShown(fps);
    Accumulate(fps);
}

void SCR_DrawFPS() {
    if (!show_fps.on()) return;
    const int x = vid.width - 96;
    Draw_String(x - kGlyphSize, 0, COM_TempPrintf("%3i FPS", rate.shown));
    Draw_String(x, 8, COM_TempPrintf("%d MFPS", ToInt(rate.mean)));
    // While the map settles there are no extremes to show.
    if (rate.lowest == kNoLowest) return;
    Draw_String(x, 16, COM_TempPrintf("%d LFPS", rate.lowest));
    Draw_String(x, 24, COM_TempPrintf("%d HFPS", rate.highest));
}
