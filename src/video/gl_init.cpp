// Finds out, and prints, what the engine has to draw with.
#include "video/gl_init.h"

#include <GL/gl.h>

#include <string>

#include "core/args.h"
#include "core/console.h"
#include "platform/cpu.h"
#include "platform/system.h"
#include "video/driver.h"

namespace {

// Brings a new context into use and describes it on the console. GL_Init calls Driver_Init first
// because that resets the state copies and the second unit's entry points, which StartMultitexture
// fills in later. The report functions only query and print, while StartMultitexture also yields
// the value of vid.multitexture. Driver strings pass through DriverText, which turns a null from
// glGetString into empty text that can be printed and searched.
const char* DriverText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void ReportStencil() {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    Con_Print(bits > 0 ? " * Stencil buffer Ok.\n" : " * Can\xB4t force stencil buffer\n");
}

void ReportMachine() {
    const platform::CpuInfo cpu = platform::QueryCpu();
    // The speed is optional, and its line is left out when there is none.
    if (cpu.megahertz) Con_Printf("\nCPU Speed: %d MHz\n", *cpu.megahertz);
    Con_Printf("Advanced Detection...\n");
    Con_Printf(" - - -\n");
    Con_Printf("CPU Family: %i\n", cpu.family);
    Con_Printf("CPU Vendor: %s\n", cpu.vendor.c_str());
    Con_Printf("Memory:       %i Kb \n\n", ToInt(static_cast<double>(platform::QueryMemory().total) / 1024));
    Con_Printf("Detecting CPU extensions:\n");
    if (cpu.now3d) Con_Printf(" *3DNow detected\n");
    if (cpu.now3d_extensions) Con_Printf(" *3DNow extensions detected\n");
    if (cpu.mmx) Con_Printf(" *MMX detected\n");
    if (cpu.mmx_extensions) Con_Printf(" *MMX extensions detected\n");
}

void ReportDriver(std::string_view game_extensions) {
    Con_Printf("\nGL_VENDOR: %s\n", DriverText(GL_VENDOR));
    Con_Printf("GL_RENDERER: %s\n", DriverText(GL_RENDERER));
    Con_Printf("GL_VERSION: %s\n\n", DriverText(GL_VERSION));
    Con_Printf("GL_EXTENSIONS:\n%s\n", DriverText(GL_EXTENSIONS));
    // Copied into a string because a string_view need not end in the zero that %s relies on.
    if (!game_extensions.empty()) Con_Printf("\nZOZ extensions: %s\n", std::string(game_extensions).c_str());
}

bool StartMultitexture() {
    if (COM_CheckParm("-nomtex")) {
        Con_Printf("&f9001 Multitexture Disabled\n\n &r");
        return false;
    }
    // The added space lets the last name in the list match too. Searching with the space keeps a
    // longer name that merely begins with GL_ARB_multitexture from counting.
    const std::string extensions = std::string(DriverText(GL_EXTENSIONS)) + ' ';
    // The entry points are looked up only when the extension is listed, and failing either test
    // leaves the second unit unused.
    if (extensions.find("GL_ARB_multitexture ") == std::string::npos || !Driver_EnableMultitexture()) {
        Con_Printf("\n&f9001 Multitexture Not Found\n &r");
        return false;
    }
    Con_Printf("&f9001 GL_ARB_multitexture enabled &r \n\n");
    return true;
}

}  // namespace

void GL_Init(std::string_view game_extensions) {
    Driver_Init();
    ReportStencil();
    ReportMachine();
    ReportDriver(game_extensions);
    vid.multitexture = StartMultitexture();
    Con_Printf("Forcing glFinish\n");
    GL_Finish();
}
