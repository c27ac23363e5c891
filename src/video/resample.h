// Scaling pictures to the sizes that textures need.
#pragma once

#include <span>
#include <vector>

#include "video/color.h"

// Bilinear, with the upper left corners aligned.
std::vector<Color> GL_ResampleTexture(std::span<const Color> in, int in_width, int in_height, int out_width,
                                      int out_height);

// Averages 2 x 2 pixels into one, in place. Both sides are powers of two, and one that is 1 stays 1.
void GL_MipMap(std::span<Color> pixels, int width, int height);
