// Builtins for numbers, vectors and angles.
#include "core/orientation.h"
#include "core/random.h"
#include "vm/builtins.h"
#include "vm/builtins/groups.h"

namespace {

// Game logic gets the three vectors through globals of the program, not as a return value, so the
// next call of either builtin below overwrites them.
void SetDirectionGlobals(const Basis& basis) {
    pr_globals.forward() = basis.forward;
    pr_globals.right() = basis.right;
    pr_globals.up() = basis.up;
}

void PF_MakeDirectionVectors(Vec3 angles) { SetDirectionGlobals(AnglesToVectors(angles)); }
// The argument may have any length: it is scaled to a direction first, and the right and up
// vectors are then made to go with it.
void PF_VectorVectors(Vec3 forward) { SetDirectionGlobals(VectorMakeRightUp(Normalized(forward))); }

float PF_RandomFloat() { return RandomFraction(); }
Vec3 PF_RandomVector() { return RandomSignedVector(); }

Vec3 PF_NormalizeVector(Vec3 vector) { return Normalized(vector); }
float PF_VectorLength(Vec3 vector) { return VectorLength(vector); }
float PF_VectorToYaw(Vec3 vector) { return VectorToYaw(vector); }
Vec3 PF_VectorToAngles(Vec3 vector) { return VectorToAngles(vector); }

// Game logic tests a value by its bits, to which the -0 that rounding can give is true. Adding 0 makes it +0.
float PF_RoundNearest(float value) { return std::round(value) + 0.0f; }
float PF_Floor(float value) { return std::floor(value); }
float PF_Ceil(float value) { return std::ceil(value); }
float PF_AbsoluteValue(float value) { return std::abs(value); }

float PF_NormalizeAngle(float degrees) { return AngleWrap360(degrees); }

// Takes off whole turns and then goes to the near side of zero: 270 becomes -90, and 730 becomes
// 10. Infinity and NaN count as 0, since fmod would turn them into NaN. Adding 0 makes the -0 that
// fmod gives for -360 a +0.
float WrapAboutZero(float degrees) {
    float wrapped = std::isfinite(degrees) ? std::fmod(degrees, 360.0f) + 0.0f : 0;
    if (wrapped > 180) wrapped -= 360;
    if (wrapped < -179) wrapped += 360;
    return wrapped;
}

// A difference that goes round the back has no sign.
float PF_AngleDifference(float a, float b) {
    // 350 and 10 wrap to -10 and 10, which gives -20. 170 and -170 are 340 apart the long way,
    // which gives 20, and so do -170 and 170.
    const float difference = WrapAboutZero(a) - WrapAboutZero(b);
    return std::abs(difference) > 180 ? 360 - std::abs(difference) : difference;
}

// Compiled programs call a builtin by its number, so a number here can't change without breaking
// them.
constexpr BuiltinRow kRows[] = {
    {1, Builtin<PF_MakeDirectionVectors>},
    {7, Builtin<PF_RandomFloat>},
    {9, Builtin<PF_NormalizeVector>},
    {12, Builtin<PF_VectorLength>},
    {13, Builtin<PF_VectorToYaw>},
    {36, Builtin<PF_RoundNearest>},
    {37, Builtin<PF_Floor>},
    {38, Builtin<PF_Ceil>},
    {43, Builtin<PF_AbsoluteValue>},
    {51, Builtin<PF_VectorToAngles>},
    {90, Builtin<PF_RandomVector>},
    {102, Builtin<PF_NormalizeAngle>},
    {179, Builtin<PF_AngleDifference>},
    {432, Builtin<PF_VectorVectors>},
};

}  // namespace

void PR_RegisterMathBuiltins() { PR_RegisterBuiltins(kRows); }
