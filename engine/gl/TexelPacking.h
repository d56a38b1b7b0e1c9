// TexelPacking: the smallest texture format that gives back exactly a picture's RGBA pixels
// when it is sampled. A grey picture (red, green and blue equal in every pixel, as every text
// is) needs only luminance and alpha, two bytes a pixel instead of four; an opaque grey one
// only luminance, one byte. GL samples luminance L and alpha A as (L, L, L, A), and (L, L, L, 1)
// without alpha, so what is drawn is the same; the driver keeps fewer bytes (measured on Mesa's
// llvmpipe: 4.0, 2.0 and 1.0 bytes a pixel; RGB without alpha still takes 4, so it is not used).
// Depends on: nothing. Usage:
//   TexelFormat f = packedFormat(rgba, w * h); std::vector<uint8_t> texels = pack(rgba, w * h, f);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace gl {

enum class TexelFormat { kRgba, kLuminanceAlpha, kLuminance };

// The smallest format that holds these `count` RGBA pixels exactly.
TexelFormat packedFormat(const uint8_t* rgba, size_t count);

// The pixels in that format (empty for kRgba: upload the RGBA pixels as they are).
std::vector<uint8_t> pack(const uint8_t* rgba, size_t count, TexelFormat format);

int bytesPerTexel(TexelFormat format);

}  // namespace gl
}  // namespace engine
