// Mipmap levels made on the processor. The software rasteriser makes glGenerateMipmap's levels by
// drawing them, and compiles a drawing program for each texture format the first time it is asked:
// about 100 ms each, on the first frames of every start. A box filter here makes the same levels in a
// few milliseconds.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// The side of the level below one of `side` pixels: half, rounded down, at least 1.
int HalvedSide(int side);

// The level below a width x height image of `channels` bytes a pixel (rows packed, no padding) into
// target (resized to fit). Each target pixel is the rounded mean of the source pixels it covers: 2 x 2
// for even sides; along an odd side the last target pixel also takes the leftover row or column, so no
// source pixel is dropped. Channels are averaged alone (straight alpha, as glGenerateMipmap does).
void HalveLevel(const uint8_t* source, int width, int height, int channels, std::vector<uint8_t>& target);

// The number of levels below level 0 that a full chain of a width x height image has (down to 1 x 1),
// at most maxLevel.
int MipLevelsBelow(int width, int height, int maxLevel);

// Uploads pixels as level 0 of the bound GL_TEXTURE_2D and the levels below it, down to 1 x 1 or to
// maxLevel, made by HalveLevel; sets GL_TEXTURE_MAX_LEVEL to the last level uploaded. format is GL_RGBA
// (4 channels) or GL_RED (1 channel), internalFormat the matching GL_RGBA8 or GL_R8; the unpack
// alignment must be 1.
void UploadMipmapped(int internalFormat, unsigned format, int width, int height, const uint8_t* pixels,
                     int maxLevel = 1000);

}  // namespace Engine
