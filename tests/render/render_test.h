// The fixture for tests of the 3D view: the renderer on an offscreen window, with a kit map as the client's world.
#pragma once

#include "kit/map.h"
#include "model/model.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/view.h"
#include "tests/support/gl_test.h"

class RenderTest : public GlTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // The middle of the room that Hall makes.
    static constexpr Vec3 kEye = {0, 0, 64};

    // Nothing starts before Start or Load, so a test can Put its scripts and images first.
    explicit RenderTest(std::vector<std::string> arguments = {}) : GlTest(std::move(arguments)) {}

    void Start();

    // Starts the renderer if need be, makes the map the world, and looks east from kEye.
    void Load(const kit::Map& map);

    // A room of 256 x 256 x 128 units on the origin, with the texture "grey" all over. It has no lights, and so is
    // fully lit until one is added. "red", "green" and "blue" are there to paint it with.
    static kit::Map Hall();

    // One colour all over.
    static kit::Texture PlainTexture(std::string name, kit::Color color);

    // Puts an image of one colour into the game directory, as "<name>.tga".
    void PutImage(const std::string& name, kit::Color color) const;

    // A visible entity with the model of a file, or with a submodel such as "*1". They are numbered from 1.
    static entity_t& AddEntity(std::string_view model_name, Vec3 origin = {});

    static void Look(Vec3 origin, Vec3 angles = {});

    // Draws the view and reads it back. With a name, it also goes to SaveScreen.
    static Image Render(std::string_view name = {});

    // Draws the view and gives the colour in its middle.
    static Color RenderMiddle(std::string_view name = {}) { return Render(name).at(kWidth / 2, kHeight / 2); }

    // The pixel of the last picture on which a point of the world lies.
    static Color At(const Image& picture, Vec3 point);

private:
    bool started_ = false;
};

// A colour in which that channel is well above the two others.
testing::Matcher<Color> IsReddish();
testing::Matcher<Color> IsGreenish();
testing::Matcher<Color> IsBluish();

// The share of the pixels in which some channel differs by more than the tolerance.
double Difference(const Image& a, const Image& b, int tolerance = 6);
