// The fixture of the model tests: the model layer on an empty game directory, with its pictures written down.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/text.h"
#include "kit/bytes.h"
#include "model/model.h"
#include "model/pictures.h"
#include "model/terrain.h"
#include "tests/support/core_test.h"

// Stands in for the renderer's side of the pictures. Uploads are appended to a list and the index
// is handed back as texture number, so a test can ask by number what a model loaded. Entry 0 is
// empty and means not found, hence real numbers start at 1.
class RecordedPictures : public ModelPictures {
public:
    struct Texture {
        std::string name;
        Bytes pixels;
        Options options;
    };

    std::map<std::string, RgbaImage, std::less<>> images;  // the external ones, by the names that the search uses
    std::vector<Texture> textures = {{}};                  // by number
    std::string world;
    std::string skybox;
    int sky_bytes_per_pixel = 0;

    void AddImages(std::initializer_list<const char*> names) {
        // One pixel is enough, as tests look at names. Give names without extension, because
        // FindImage strips it before the lookup.
        for (const char* name : names) images[name] = {1, 1, {1, 2, 3, 255}};
    }

    const std::string& NameOf(int texnum) const { return textures.at(texnum).name; }

    void BeginWorld(std::string_view map_name) override {
        world = map_name;
        // A sky box seen afterwards was therefore loaded for the current map.
        skybox.clear();
    }
    // The search looks for a name up to the first dot of its last part, as the real one does.
    std::optional<RgbaImage> FindImage(std::string_view name) override {
        const auto found = images.find(COM_StripExtension(name));
        return found == images.end() ? std::nullopt : std::optional(found->second);
    }
    int FindTexture(std::string_view name, Options options) override {
        const std::optional<RgbaImage> image = FindImage(name);
        // Nothing is reused: asking twice for one name makes two records with different numbers.
        return image ? UploadRgba(name, *image, options) : 0;
    }
    int UploadIndexed(std::string_view name, const IndexedPicture& picture, Options options) override {
        // Indexed pictures carry one byte per pixel. The product is taken in 64 bits so that large
        // sizes cannot overflow an int.
        EXPECT_EQ(std::ssize(picture.pixels), int64_t{picture.width} * picture.height);
        return Record(name, picture.pixels, options);
    }
    int UploadRgba(std::string_view name, const RgbaImage& image, Options options) override {
        return Record(name, image.pixels, options);
    }
    void InitSky(ByteSpan, int bytes_per_pixel) override { sky_bytes_per_pixel = bytes_per_pixel; }
    void LoadSkyBox(std::string_view name) override { skybox = name; }
    int PlainTexture() override { return Record("plain", {}, {}); }

private:
    int Record(std::string_view name, ByteSpan pixels, Options options) {
        // The pixels are copied, so the record stays valid after the loader's buffer is gone.
        textures.push_back({std::string(name), {pixels.begin(), pixels.end()}, options});
        return static_cast<int>(textures.size()) - 1;
    }
};

// Sets up the model layer for each test and routes its pictures into the recorder. Load and
// LoadWorld write a file into the game directory and then read it through the normal path.
class ModelTest : public CoreTest {
protected:
    explicit ModelTest(std::vector<std::string> arguments = {}) : CoreTest(std::move(arguments)) {
        Mod_Init();
        R_InitNoTexture();
        Env_Init();
        // Members are built before this body runs, so the address is already good.
        Mod_SetPictures(&pictures);
    }
    // This body runs before the members are destroyed, so the model layer lets go of the recorder
    // while it still exists.
    ~ModelTest() override { Mod_SetPictures(nullptr); }

    // As the host does between maps.
    void ClearMemory() {
        // Models are marked before their memory is freed, so that those living on the hunk are
        // loaded again and not read from released memory.
        Mod_FlagAllForReload();
        COM_RemoveEmbeddedPacks();
        Hunk_FreeToLowMark(level_mark_);
    }

    model_t& Load(std::string_view name, ByteSpan file) {
        Put(name, file);
        // Without the flush a mesh still cached under this name would be used and the new file not
        // read.
        Cache_Flush();
        return *Mod_LoadByName(name, true);
    }

    model_t& LoadWorld(ByteSpan file) { return LoadWorld("maps/test.bsp", file); }
    model_t& LoadWorld(const std::string& name, ByteSpan file) {
        // Starting a map releases what earlier loads put on the hunk, so pointers into such data
        // must be fetched again.
        ClearMemory();
        Put(name, file);
        return *Mod_LoadWorld(name, true);
    }

    RecordedPictures pictures;

private:
    // Initialised after the CoreTest part and before the constructor's body, and kept as the level
    // ClearMemory returns to.
    int64_t level_mark_ = Hunk_LowMark();
};

// A file with one 32-bit word replaced.
inline Bytes Patched(ByteSpan file, size_t position, int64_t value) {
    // The length does not change, so offsets elsewhere in the file still hold. The word must lie
    // inside the file.
    kit::Writer out;
    out.Raw(file).PatchI32(position, value);
    return out.bytes();
}

// The bits of a quiet NaN as a 32-bit float, so that Patched, which writes integers, can put a NaN
// into a float field.
inline constexpr int kNanBits = 0x7FC00000;

// GoogleTest finds this by the argument's type and prints coordinates in place of raw bytes.
inline void PrintTo(const Vec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

// Compares the distance between the points, not each coordinate, and allows less than 0.002. The
// casts let callers mix ints and doubles; a NaN fails to match.
MATCHER_P3(IsAt, x, y, z, "") {
    return VectorLength(arg - Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}) < 0.002f;
}
