// SPDX-License-Identifier: MIT
// The program's pictures, in its read-only data as raw premultiplied ARGB32
// pixels, row after row (embed_pictures.cpp writes the list at build time).
// A picture's bytes are touched only when it is drawn.
#pragma once

#include <cstddef>

namespace resources {

struct EmbeddedPicture {
    const char* name; // ":/cambix/coin.argb", ":/cambix/coin@2x.argb", ...
    int width;        // in pixels
    int height;
    const unsigned char* pixels;
};

extern const EmbeddedPicture kEmbeddedPictures[];
extern const std::size_t kEmbeddedPictureCount;

} // namespace resources
