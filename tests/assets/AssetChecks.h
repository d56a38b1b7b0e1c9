// AssetChecks: opens a data file the way its kind needs and says what is wrong with it.
//
// PNG and JPEG are decoded in full (libpng, libjpeg); plists are parsed (pugixml) and their
// textures checked; MP3 streams are walked frame by frame; the font is opened with FreeType.
//
// Depends on libpng, libjpeg, pugixml, FreeType. Usage: `std::string e = checkAsset(dir, name);`
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assettest {

struct Rgba {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // RGBA, rows top to bottom
};

// Empty when the file is there and sound; otherwise what is wrong.
std::string checkAsset(const std::string& dir, const std::string& name);

// Decoders used by the checks; false (with `error` set) when the file does not decode.
bool decodePng(const std::string& path, Rgba& out, std::string& error);
bool decodeJpeg(const std::string& path, Rgba& out, std::string& error);

// Number of MPEG audio frames and seconds of sound in an MP3 file; false if it is not one.
bool readMp3(const std::string& path, int& frames, double& seconds, std::string& error);

}  // namespace assettest
