// TexelPacking: see TexelPacking.h.
#include "engine/gl/TexelPacking.h"

namespace engine {
namespace gl {

// A single coloured pixel settles it as RGBA, so the scan stops there. All grey gives luminance,
// and one alpha below 255 adds the alpha channel. A count of 0 gives luminance.
TexelFormat packedFormat(const uint8_t* rgba, size_t count) {
  bool opaque = true;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = rgba + i * 4;
    if (p[0] != p[1] || p[0] != p[2]) return TexelFormat::kRgba;
    opaque = opaque && p[3] == 255;
  }
  return opaque ? TexelFormat::kLuminance : TexelFormat::kLuminanceAlpha;
}

// Red stands for the grey, so the format must come from packedFormat() on the same pixels. For
// kRgba the result is empty: the caller uploads the original instead.
std::vector<uint8_t> pack(const uint8_t* rgba, size_t count, TexelFormat format) {
  std::vector<uint8_t> out;
  if (format == TexelFormat::kLuminanceAlpha) {
    out.resize(count * 2);
    for (size_t i = 0; i < count; ++i) {
      out[i * 2] = rgba[i * 4];
      out[i * 2 + 1] = rgba[i * 4 + 3];
    }
  } else if (format == TexelFormat::kLuminance) {
    out.resize(count);
    for (size_t i = 0; i < count; ++i) out[i] = rgba[i * 4];
  }
  return out;
}

int bytesPerTexel(TexelFormat format) {
  switch (format) {
    case TexelFormat::kLuminanceAlpha:
      return 2;
    case TexelFormat::kLuminance:
      return 1;
    case TexelFormat::kRgba:
      break;
  }
  return 4;
}

}  // namespace gl
}  // namespace engine
