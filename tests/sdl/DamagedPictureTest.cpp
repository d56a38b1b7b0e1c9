// Damaged pictures end in a refusal, never a hang: cut, stretched and scribbled PNG and JPEG
// files made from the game's own data files, each decoded by the desktop decoder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl/SdlImageDecoder.h"

namespace {

std::vector<uint8_t> asset(const std::string& name) {
  const char* dir = std::getenv("LUDO_ASSET_DIR");
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen((std::string(dir ? dir : ".") + "/" + name).c_str(), "rb");
  if (!f) return bytes;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return bytes;
}

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t n) {
  bytes.resize(std::min(n, bytes.size()));
  return bytes;
}

void putBe32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

TEST(DamagedPicture, EveryDamagedPngAndJpegIsRefused) {
  const std::vector<uint8_t> png = asset("piece_0.png");
  const std::vector<uint8_t> jpeg = asset("BG_2.jpg");
  ASSERT_GT(png.size(), 200u) << "piece_0.png is not in LUDO_ASSET_DIR";
  ASSERT_GT(jpeg.size(), 2000u) << "BG_2.jpg is not in LUDO_ASSET_DIR";

  // The chunk after the header names more bytes than the file holds.
  std::vector<uint8_t> longChunk = png;
  putBe32(&longChunk, 33, 0x7ffffff0u);
  // A checksum that does not match its chunk.
  std::vector<uint8_t> badCrc = png;
  badCrc[29] ^= 0x55;
  // The compressed pixels scribbled over.
  std::vector<uint8_t> scribbledPng = png;
  for (size_t i = 60; i < scribbledPng.size() - 20; i += 7) scribbledPng[i] ^= 0xA5;
  std::vector<uint8_t> scribbledJpeg = jpeg;
  for (size_t i = jpeg.size() / 2; i < jpeg.size() - 2; i += 5) scribbledJpeg[i] ^= 0x5A;

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"png cut after 41 bytes", cut(png, 41)},
      {"png cut after 45 bytes", cut(png, 45)},
      {"png cut in its pixels", cut(png, png.size() / 2)},
      {"png cut inside its header chunk", cut(png, 30)},
      {"png chunk longer than the file", longChunk},
      {"png header checksum wrong", badCrc},
      {"png pixels scribbled", scribbledPng},
      {"jpeg cut in its scan", cut(jpeg, jpeg.size() / 2)},
      {"jpeg cut before its end marker", cut(jpeg, jpeg.size() - 2)},
      {"jpeg scan scribbled", scribbledJpeg},
  };
  engine::sdl::SdlImageDecoder decoder;
  for (const Case& c : cases) {
    engine::DecodedImage image;
    EXPECT_FALSE(decoder.decode(c.bytes.data(), c.bytes.size(), &image)) << c.what;
  }
  // The sound files themselves still decode.
  engine::DecodedImage image;
  EXPECT_TRUE(decoder.decode(png.data(), png.size(), &image));
  EXPECT_TRUE(decoder.decode(jpeg.data(), jpeg.size(), &image));
}
