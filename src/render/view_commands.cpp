// "timerefresh" and "matrix_effect".
#include "render/view_commands.h"

#include "core/console.h"
#include "core/cvar.h"
#include "core/guards.h"
#include "core/host_state.h"
#include "platform/system.h"
#include "render/entity_list.h"
#include "render/render.h"
#include "scene/client_state.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "video/gl_state.h"

namespace {

bool RequireWorld() {
    if (!cl.worldmodel) Con_Printf("No map loaded.\n");
    return cl.worldmodel != nullptr;
}

// The last view stops one step short of the full turn: of 128 views, number 127 has yaw 357.1875,
// so 0 and 360 are not both drawn.
float YawAt(int view, int views) { return 360.0f * static_cast<float>(view) / static_cast<float>(views); }

}  // namespace

void R_TimeRefresh_f() {
    constexpr int kViews = 128;
    if (!RequireWorld()) return;
    // Set to its own value, for the sake of having it put back: the loop below overwrites the yaw.
    const ScopedValue eye(r_refdef, r_refdef);
    const ScopedValue standstill(cl.oldtime, cl.time);
    {
        // The views are drawn where they show at once, so that no frame is presented between them.
        const ScopeExit to_back([] { GL_SetDrawBuffer(DrawBuffer::Back); });
        GL_SetDrawBuffer(DrawBuffer::Front);
        // Work queued earlier must not count in the measurement. The second call, after the loop,
        // makes the views finish before the clock is read.
        GL_Finish();
        const double start = Sys_Seconds();
        for (int view = 0; view < kViews; ++view) {
            r_refdef.viewangles[kYaw] = YawAt(view, kViews);
            R_RenderView();
        }
        GL_Finish();
        const double elapsed = Sys_Seconds() - start;
        Con_Printf("%f seconds (%f fps)\n", elapsed, kViews / elapsed);
    }
    // Stands outside the inner scope, so the back buffer is the draw buffer again by now.
    VID_EndFrame();
}

// Runs the whole turn inside the command: 255 views of at least 0.04 seconds take 10.2 seconds or
// more, unless a quit signal ends the loop.
void R_MatrixEffect_f() {
    constexpr int kViews = 255;
    constexpr double kSecondsPerView = 0.04;
    constexpr float kOrbitRadius = 100;
    if (!RequireWorld()) return;
    const Vec3 centre = r_refdef.vieworg;
    const ScopedValue eye(r_refdef, r_refdef);
    const ScopedValue paused(cl.paused, true);
    const ScopedValue standstill(cl.oldtime, cl.time);
    // Given back as numbers written out, whatever text they had.
    const ScopeExit chase_camera_back(
        [active = chase_active.value, back = Cvar_VariableValue("chase_back"), up = Cvar_VariableValue("chase_up")] {
            Cvar_SetValue(chase_active, active);
            Cvar_SetValue("chase_back", back);
            Cvar_SetValue("chase_up", up);
        });
    // Must come after the guard above, which reads the old value when it is made.
    Cvar_Set(chase_active, "1");
    const VisibleEntityScope listed;
    R_ListPlayerEntity();

    for (int view = 0; view < kViews && !platform::QuitSignalled(); ++view) {
        // Taken before the drawing, so that the drawing counts towards the 0.04 seconds: a view
        // that took 0.03 is followed by a sleep of 0.01. A late view is not made up for, as the
        // next one starts from the clock again.
        const double due = view_clock.seconds() + kSecondsPerView;
        r_refdef.viewangles[kYaw] = YawAt(view, kViews);
        // Needs the yaw set just before. Each eye is worked out from the saved centre, not from
        // the last eye, so errors do not add up over the turn.
        r_refdef.vieworg = centre - AnglesToVectors(r_refdef.viewangles).forward * kOrbitRadius;
        R_RenderView();
        GL_Finish();
        VID_EndFrame();
        if (const double early = due - view_clock.seconds(); early > 0) view_clock.sleep(early);
    }
}
