// Loads sprites, and the 2D pictures that stand in as models.
#include "model/sprite.h"

#include <cmath>

#include "core/error.h"
#include "core/text.h"
#include "model/load/loaders.h"

namespace {

// Reads a sprite in one pass: SpriteLoader allocates a header and a frame table on the hunk, fills
// the table with single frames or timed groups, and leaves the model pointing at the header. Each
// frame gets a texture, either a replacement found by name or the picture from the file. FrameAt
// later picks a frame by number and time, and relies on the loader for groups that are never empty
// and intervals above zero. Pictures used as models skip all this and need only a cached picture.
constexpr int kVersion = 1;
constexpr int kOrientedType = 3;
constexpr int kSingle = 0;  // the type of a frame that is no group
// The left, up, width and height that ReadFrame takes before the pixels, four bytes each.
constexpr int kFrameHeaderSize = 16;
// Member 3 of group 2 gets the image number 203.
constexpr int kImageNumbersPerGroup = 100;

class SpriteLoader {
public:
    SpriteLoader(model_t& model, ByteSpan data) : model_(model), in_(data) {}

    void Load() {
        in_.Skip(4);
        if (const int version = in_.I32(); version != kVersion) {
            Sys_Error("%s has wrong version number (%i should be %i)", model_.name.c_str(), version, kVersion);
        }
        spriteheader_t& header = Hunk_New<spriteheader_t>(COM_FileBase(model_.name));
        header.oriented = in_.I32() == kOrientedType;
        in_.F32();  // the bounding radius
        header.maxwidth = in_.I32();
        header.maxheight = in_.I32();
        const int numframes = in_.I32();
        in_.F32();  // the beam length
        const SyncType synctype = in_.I32() == 0 ? SyncType::Together : SyncType::Random;
        Require(header.maxwidth >= 0 && header.maxheight >= 0);
        if (numframes < 1) {
            Host_Error("Mod_LoadSpriteModel: Invalid # of frames: %d\nin %s", numframes, model_.name.c_str());
        }

        header.frames = Allocate<spritegroup_t>(numframes);
        for (int i = 0; i < numframes; i++) header.frames[i] = in_.I32() == kSingle ? ReadSingle(i) : ReadGroup(i);

        const int half_width = header.maxwidth / 2;
        const int half_height = header.maxheight / 2;
        // Half the width serves both horizontal axes. The halving is in integers, so a width of 33
        // gives 16.
        model_.maxs =
            Vec3{static_cast<float>(half_width), static_cast<float>(half_width), static_cast<float>(half_height)};
        model_.mins = -model_.maxs;
        model_.type = ModelType::Sprite;
        model_.synctype = synctype;
        model_.numframes = numframes;
        model_.sprite = &header;
    }

private:
    // Also fails when the file has ended.
    void Require(bool condition) const {
        if (!condition || !in_.ok()) Host_Error("Mod_LoadSpriteModel: %s is not a valid sprite", model_.name.c_str());
    }

    // One element for each of `count` frames, which the rest of the file must have room for.
    template <typename T>
    std::span<T> Allocate(int count) const {
        // Each frame takes at least its header, so 160 bytes have room for 10 at most. Testing
        // this first keeps a false count from claiming the hunk, and a negative one from wrapping
        // in the cast.
        Require(count > 0 && static_cast<size_t>(count) <= in_.remaining() / kFrameHeaderSize);
        return Hunk_AllocArray<T>(count, COM_FileBase(model_.name));
    }

    spriteframe_t ReadFrame(int64_t image_number) {
        spriteframe_t frame;
        frame.left = static_cast<float>(in_.I32());
        frame.up = static_cast<float>(in_.I32());
        frame.width = in_.I32();
        frame.height = in_.I32();
        frame.right = frame.left + static_cast<float>(frame.width);
        frame.down = frame.up - static_cast<float>(frame.height);
        // Taken even if a replacement is found below, so that the reader ends up at the next
        // frame.
        const IndexedPicture picture = {frame.width, frame.height, in_.Take(int64_t{frame.width} * frame.height)};
        Require(frame.width > 0 && frame.height > 0);

        const std::string suffix = "_" + std::to_string(image_number);
        frame.texnum = Mod_Pictures().FindTexture(NameBeforeDot(model_) + suffix, {.mipmap = true});
        if (frame.texnum == 0) {
            frame.texnum = Mod_Pictures().UploadIndexed(model_.name + suffix, picture, {.mipmap = true, .alpha = true});
        }
        return frame;
    }

    spritegroup_t ReadSingle(int number) {
        // The empty intervals are what tells FrameAt that there is a single picture.
        const spritegroup_t group = {Allocate<spriteframe_t>(1), {}};
        group.frames[0] = ReadFrame(number);
        return group;
    }

    spritegroup_t ReadGroup(int64_t number) {
        const int count = in_.I32();
        const spritegroup_t group = {Allocate<spriteframe_t>(count), Allocate<float>(count)};
        for (float& interval : group.intervals) {
            interval = in_.F32();
            Require(std::isfinite(interval));
            // FrameAt takes the remainder of the time by the last interval, so zero must not get
            // through.
            if (interval <= 0) Host_Error("Mod_LoadSpriteGroup: interval<=0 in %s", model_.name.c_str());
        }
        for (int i = 0; i < count; i++) group.frames[i] = ReadFrame(number * kImageNumbersPerGroup + i);
        return group;
    }

    model_t& model_;
    ByteReader in_;
};

}  // namespace

const spriteframe_t& spriteheader_t::FrameAt(int frame, double time) const {
    const int count = static_cast<int>(frames.size());
    // Wraps numbers that are out of range, negative ones too: with 4 frames, 5 gives 1 and -1
    // gives (-1 + 4) % 4 = 3.
    const spritegroup_t& group = frames[(frame % count + count) % count];
    if (group.intervals.empty()) return group.frames[0];

    // An interval is the time within the cycle at which its member ends. With 0.1, 0.2 and 0.3, a
    // time of 0.75 leaves 0.15, which is past 0.1 but not 0.2, so member 1 shows.
    const double in_cycle = std::fmod(time, group.intervals.back());
    size_t member = 0;
    while (member + 1 < group.frames.size() && group.intervals[member] <= in_cycle) member++;
    return group.frames[member];
}

void Mod_LoadSpriteModel(model_t& model, ByteSpan data) { SpriteLoader(model, data).Load(); }

void Mod_LoadPicModel(model_t& model) {
    model.picture = Mod_Pictures().CachePic(model.name);
    model.type = ModelType::Picture;
    model.numframes = 1;
}
