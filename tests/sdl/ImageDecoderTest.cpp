// Pictures from bytes: a PNG and a JPEG decode to their pixels; bytes that are not a picture,
// a cut-off body and a header naming an absurd size are refused.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlWindow.h"

namespace {

// Feeds byte arrays to SdlImageDecoder::decode and checks the size and RGBA bytes it fills in, or
// that it returns false. The PNG is made on the spot: smallPng() writes known pixels to disk,
// reads them back through readFile() and deletes the file, and the refusal test damages copies of
// the same bytes. Both helpers report failure as an empty vector, so the tests check for that
// before decoding.
std::vector<uint8_t> readFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return bytes;
}

// A 3 x 2 PNG with known pixels, written through the screenshot writer.
std::vector<uint8_t> smallPng() {
  // Six pixels of four bytes, row by row; the alphas 128 and 0 put partly and fully transparent
  // pixels in the picture.
  const std::vector<uint8_t> rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                                     10,  20, 30, 255, 40, 50,  60, 128, 70, 80, 90,  0};
  const char* bin = std::getenv("LUDO_BINARY_DIR");
  // One file per test process: ctest runs the tests of this program side by side.
  const std::string path =
      std::string(bin ? bin : ".") + "/decoder-test-" + std::to_string(getpid()) + ".png";
  if (!engine::sdl::writePng(path, rgba, 3, 2)) return {};
  std::vector<uint8_t> bytes = readFile(path);
  std::remove(path.c_str());
  return bytes;
}

}  // namespace

TEST(SdlImageDecoder, DecodesAPngToItsPixels) {
  const std::vector<uint8_t> png = smallPng();
  ASSERT_FALSE(png.empty());
  engine::sdl::SdlImageDecoder decoder;
  engine::DecodedImage image;
  ASSERT_TRUE(decoder.decode(png.data(), png.size(), &image));
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  // 3 x 2 pixels x 4 bytes; the slices below rely on this length, hence ASSERT.
  ASSERT_EQ(image.rgba.size(), 24u);
  EXPECT_EQ(std::vector<uint8_t>(image.rgba.begin(), image.rgba.begin() + 4),
            std::vector<uint8_t>({255, 0, 0, 255}));
  // Byte 16 is (1 x 3 + 1) x 4, the middle pixel of the second row. Its colour must come back
  // unscaled by its alpha of 128.
  EXPECT_EQ(std::vector<uint8_t>(image.rgba.begin() + 16, image.rgba.begin() + 20),
            std::vector<uint8_t>({40, 50, 60, 128}));
}

TEST(SdlImageDecoder, DecodesTheGamesJpegBackground) {
  const char* assets = std::getenv("LUDO_ASSET_DIR");
  const std::vector<uint8_t> jpeg = readFile(std::string(assets ? assets : ".") + "/BG_2.jpg");
  ASSERT_FALSE(jpeg.empty()) << "BG_2.jpg is not in the data-file folder (LUDO_ASSET_DIR)";
  engine::sdl::SdlImageDecoder decoder;
  engine::DecodedImage image;
  ASSERT_TRUE(decoder.decode(jpeg.data(), jpeg.size(), &image));
  EXPECT_GT(image.width, 0);
  // The cast makes the whole product size_t instead of int.
  EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
}

TEST(SdlImageDecoder, RefusesWhatIsNotASanePicture) {
  const std::vector<uint8_t> png = smallPng();
  // Guards the writes up to index 23 below and leaves the half cut with at least 20 bytes.
  ASSERT_GT(png.size(), 40u);
  std::vector<uint8_t> huge = png;  // IHDR says 100000 x 100000
  // Width sits at bytes 16 to 19 and height at 20 to 23, high byte first: 0x000186A0 is 65536 +
  // 34304 + 160 = 100000.
  huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
  huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
  // The first half keeps the eight-byte PNG signature, so the data still starts like a real PNG.
  std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
  std::vector<uint8_t> garbage(200, 0x5A);
  const std::string html = "<html><body>not found</body></html>";
  const std::vector<uint8_t> page(html.begin(), html.end());
  const std::vector<uint8_t> jpegStart = {0xFF, 0xD8, 0xFF};
  struct Case {
    const char* what;
    const std::vector<uint8_t>* bytes;
  };
  // The cases hold pointers, so the vectors above must outlive the loop.
  const Case cases[] = {{"absurd size", &huge},
                        {"cut-off body", &cut},
                        {"garbage", &garbage},
                        {"an error page", &page},
                        {"a bare JPEG marker", &jpegStart}};
  engine::sdl::SdlImageDecoder decoder;
  for (const Case& c : cases) {
    engine::DecodedImage image;
    EXPECT_FALSE(decoder.decode(c.bytes->data(), c.bytes->size(), &image)) << c.what;
  }
  engine::DecodedImage image;
  // No bytes at all must also give a plain false.
  EXPECT_FALSE(decoder.decode(nullptr, 0, &image));
}
