// Processor identification. Only the x86 family has the instruction for it.
#include "platform/cpu.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cpuid.h>

#include "platform/system.h"

namespace platform {
namespace {

struct Leaf {
    unsigned a = 0, b = 0, c = 0, d = 0;
};

// All zero when the processor lacks it.
Leaf ReadLeaf(unsigned number) {
    Leaf leaf;
    // The call first checks that the processor has this leaf, and otherwise leaves the zeros
    // alone.
    __get_cpuid(number, &leaf.a, &leaf.b, &leaf.c, &leaf.d);
    return leaf;
}

int MeasureMegahertz() {
    const double start = Sys_Seconds();
    const unsigned long long first = __builtin_ia32_rdtsc();
    Sleep(0.005);
    const double ticks = static_cast<double>(__builtin_ia32_rdtsc() - first);
    // Divides by the time that really passed, since a sleep may overrun: 15,000,000 ticks in 0.005
    // seconds make 3000.
    const double megahertz = ticks / (Sys_Seconds() - start) / 1e6;
    // If the clock did not advance, the quotient is infinite or not a number. Both fail this
    // comparison, and neither could be converted to an int.
    return megahertz < 1e6 ? static_cast<int>(megahertz) : 0;
}

}  // namespace

CpuInfo QueryCpu() {
    const Leaf identity = ReadLeaf(0);
    const Leaf features = ReadLeaf(1);
    const Leaf extended = ReadLeaf(0x80000001);
    // The twelve letters of the name lie in these registers in the order b, d, c.
    const unsigned vendor[] = {identity.b, identity.d, identity.c};
    // Without this bit, reading the counter would be an illegal instruction, so nothing is
    // measured.
    const bool has_counter = features.d >> 4 & 1;
    return {.vendor = std::string(reinterpret_cast<const char*>(vendor), sizeof vendor),
            .family = static_cast<int>(features.a >> 8 & 15),
            .megahertz = has_counter ? std::optional(MeasureMegahertz()) : std::nullopt,
            .mmx = (features.d >> 23 & 1) != 0,
            .mmx_extensions = (extended.d >> 22 & 1) != 0,
            .now3d = (extended.d >> 31 & 1) != 0,
            .now3d_extensions = (extended.d >> 30 & 1) != 0};
}

}  // namespace platform

#else

platform::CpuInfo platform::QueryCpu() { return {}; }

#endif
