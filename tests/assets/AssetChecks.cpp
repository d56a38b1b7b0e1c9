// AssetChecks: per-kind file checks.
#include "AssetChecks.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace assettest {

namespace {

// Checks one game file at a time by decoding or walking through it. checkAsset() picks the check
// from the ending of the name, and its result is empty for a good file or else the complaint.
// Plists are told apart by their content and lead on to the picture they name, which is looked up
// in the same directory. Both picture decoders fill the same four-byte RGBA buffer, so their
// callers need not know the format.
bool endsWith(const std::string& s, const std::string& tail) {
  // The size test has to come first, because the subtraction would wrap round for a name shorter
  // than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool decodePicture(const std::string& path, Rgba& out, std::string& error) {
  if (endsWith(path, ".png")) return decodePng(path, out, error);
  if (endsWith(path, ".jpg")) return decodeJpeg(path, out, error);
  error = "not a PNG or JPEG name";
  return false;
}

// mgr must stay the first member: libjpeg only knows a pointer to it, and onJpegError() casts that
// pointer back to the whole struct to reach jump.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg does not expect its error exit to return, and its default one ends the process. Jumping
// back to the setjmp in decodeJpeg() turns the error into an ordinary failure.
void onJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// The value element that follows <key>name</key> in a plist dict.
pugi::xml_node dictValue(pugi::xml_node dict, const std::string& key) {
  // A plist dict lists keys and values as siblings, so the value is the element after its key. If
  // the key is absent the result is a null node, which pugixml reads as having no children and
  // empty text, so lookups can be chained without a check at each step.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (key == k.child_value()) return k.next_sibling();
  }
  return pugi::xml_node();
}

// Reads "{a,b}" or "{{a,b},{c,d}}" into numbers.
std::vector<int> braceNumbers(const std::string& s) {
  std::vector<int> v;
  std::string digits;
  for (char c : s) {
    // A number is stored when the character after it arrives, so the closing brace is what
    // completes the last one. "{{2,3},{40,50}}" gives 2, 3, 40, 50. Callers check the count before
    // they index, which also catches text of the wrong shape.
    if ((c >= '0' && c <= '9') || c == '-') {
      digits += c;
    } else if (!digits.empty()) {
      v.push_back(std::stoi(digits));
      digits.clear();
    }
  }
  return v;
}

std::string checkSheet(const std::string& dir, pugi::xml_node root) {
  const pugi::xml_node meta = dictValue(root, "metadata");
  const std::string textureName = dictValue(meta, "textureFileName").child_value();
  if (textureName.empty()) return "sprite sheet without metadata/textureFileName";
  Rgba tex;
  std::string error;
  if (!decodePicture(dir + "/" + textureName, tex, error)) {
    return "texture " + textureName + ": " + error;
  }
  const std::vector<int> size = braceNumbers(dictValue(meta, "size").child_value());
  if (size.size() != 2 || size[0] != tex.width || size[1] != tex.height) {
    return "metadata size does not match the texture " + textureName;
  }
  const pugi::xml_node frames = dictValue(root, "frames");
  int count = 0;
  for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
    const std::vector<int> r = braceNumbers(dictValue(k.next_sibling(), "frame").child_value());
    // The count is tested first because the other tests index the list. In a texture 64 wide, the
    // frame {{40,0},{30,10}} fails, since 40 + 30 = 70 goes past the right edge.
    if (r.size() != 4 || r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 ||
        r[0] + r[2] > tex.width || r[1] + r[3] > tex.height) {
      return std::string("frame ") + k.child_value() + " lies outside the texture";
    }
    ++count;
  }
  return count > 0 ? "" : "sprite sheet without frames";
}

std::string checkParticles(const std::string& dir, pugi::xml_node root) {
  static const char* const keys[] = {"textureFileName",
                                     "maxParticles",
                                     "duration",
                                     "emissionRate",
                                     "particleLifespan",
                                     "particleLifespanVariance",
                                     "angle",
                                     "angleVariance",
                                     "speed",
                                     "speedVariance",
                                     "gravityx",
                                     "gravityy",
                                     "sourcePositionVariancex",
                                     "sourcePositionVariancey",
                                     "startParticleSize",
                                     "startParticleSizeVariance",
                                     "finishParticleSize",
                                     "startColorRed",
                                     "startColorGreen",
                                     "startColorBlue",
                                     "startColorAlpha",
                                     "finishColorRed",
                                     "finishColorGreen",
                                     "finishColorBlue",
                                     "finishColorAlpha",
                                     "blendAdditive"};
  // Only the presence of the keys is checked here, not their values, and the first one missing is
  // reported.
  for (const char* key : keys) {
    if (!dictValue(root, key)) return std::string("particle file without ") + key;
  }
  Rgba tex;
  std::string error;
  const std::string textureName = dictValue(root, "textureFileName").child_value();
  if (!decodePicture(dir + "/" + textureName, tex, error)) {
    return "texture " + textureName + ": " + error;
  }
  return "";
}

std::string checkPlist(const std::string& dir, const std::string& path) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  if (!parsed) return std::string("XML: ") + parsed.description();
  const pugi::xml_node root = doc.child("plist").child("dict");
  if (!root) return "no <plist><dict> root";
  // The order decides for a file with both keys: it is checked as a sprite sheet.
  if (dictValue(root, "frames")) return checkSheet(dir, root);
  if (dictValue(root, "emissionRate")) return checkParticles(dir, root);
  return "neither a sprite sheet nor a particle file";
}

std::string checkFont(const std::string& dir, const std::string& path) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return "FreeType does not start";
  FT_Face face = nullptr;
  std::string error;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    error = "FreeType cannot open it";
  } else {
    // FreeType gives index 0 for a character the font does not have, so this asks for a real glyph
    // for A.
    if (face->num_glyphs < 100 || FT_Get_Char_Index(face, 'A') == 0) error = "font without glyphs";
    FT_Done_Face(face);
  }
  // Both branches end here, since the library must be closed even when no face was opened.
  FT_Done_FreeType(lib);
  if (!error.empty()) return error;
  std::ifstream licence(dir + "/ARLRDBD.LICENSE.txt");
  std::ostringstream text;
  text << licence.rdbuf();
  // A licence file that cannot be opened leaves the text empty, so it fails this search just as a
  // wrong text does.
  if (text.str().find("SIL OPEN FONT LICENSE") == std::string::npos) {
    return "no licence text beside the font (ARLRDBD.LICENSE.txt)";
  }
  return "";
}

}  // namespace

bool decodePng(const std::string& path, Rgba& out, std::string& error) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    error = img.message;
    return false;
  }
  // The format is set after the header is read and before the buffer is sized, because
  // PNG_IMAGE_SIZE depends on it. libpng then converts whatever the file holds to four 8-bit
  // channels.
  img.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.pixels.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
    error = img.message;
    png_image_free(&img);
    return false;
  }
  return true;
}

bool decodeJpeg(const std::string& path, Rgba& out, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    error = "cannot open";
    return false;
  }
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  // This must follow jpeg_std_error(), which fills in the whole table and would overwrite the
  // handler.
  err.mgr.error_exit = onJpegError;
  // The first pass returns 0 and goes on; a decoding error later comes back here with 1, and the
  // decoder and the file are released before the failure is reported.
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    error = "libjpeg cannot decode it";
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  // The colour space has to be chosen between these two calls: reading the header sets a default,
  // and starting the decompression fixes the output.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  // JPEG has no alpha, so filling with 255 makes each pixel opaque; the loop below writes only the
  // first three of its four bytes.
  out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
  std::vector<JSAMPLE> row(static_cast<size_t>(out.width) * 3);
  while (info.output_scanline < info.output_height) {
    // Read before the call below, which moves output_scanline on to the next row.
    const size_t y = info.output_scanline;
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < out.width; ++x) {
      // In a picture 10 wide, pixel 2 of row 1 takes samples 6 to 8 and writes bytes 48 to 50.
      for (int c = 0; c < 3; ++c) out.pixels[(y * out.width + x) * 4 + c] = row[x * 3 + c];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  return true;
}

bool readMp3(const std::string& path, int& frames, double& seconds, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // char may be signed, and then a byte of 0xff would compare as -1, so bytes are made unsigned
  // first.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  size_t at = 0;
  if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
    // The tag's length is held in four bytes of seven bits each and leaves out the 10-byte header.
    // Length bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the first frame is looked for at 267.
    at = 10 + ((byte(6) & 0x7f) << 21 | (byte(7) & 0x7f) << 14 | (byte(8) & 0x7f) << 7 |
               (byte(9) & 0x7f));
  }
  // A 0 in either table marks an index that the walk refuses, which also keeps the divisions by
  // rate below from dividing by zero.
  static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int rates[4] = {44100, 48000, 32000, 0};
  frames = 0;
  int rate = 0;
  while (at + 4 <= b.size()) {
    const unsigned h1 = byte(at + 1), h2 = byte(at + 2);
    // Sync, MPEG-1, layer III, a real bit rate and sample rate.
    if (byte(at) != 0xff || (h1 & 0xfe) != 0xfa || kbps[h2 >> 4] == 0 ||
        rates[(h2 >> 2) & 3] == 0) {
      break;
    }
    rate = rates[(h2 >> 2) & 3];
    // Steps to the next header by the frame's length, in whole bytes plus the padding bit. At 128
    // kbps and 44100 Hz, 18432000 / 44100 gives 417, or 418 with padding.
    at += static_cast<size_t>(144 * kbps[h2 >> 4] * 1000 / rate + ((h2 >> 1) & 1));
    ++frames;
  }
  // A stream may end in a 128-byte tag; anything else left over is damage.
  const size_t rest = at <= b.size() ? b.size() - at : 0;
  if (frames == 0 || at > b.size() ||
      (rest != 0 && !(rest == 128 && b.compare(at, 3, "TAG") == 0))) {
    error = frames == 0 ? "no MPEG-1 layer III frame header at the start"
                        : "bytes after the last frame are not a frame";
    return false;
  }
  // Each of these frames holds 1152 samples, so 100 frames at 48000 Hz last 2.4 seconds. The rate
  // is that of the last frame and is taken to hold for the whole stream.
  seconds = frames * 1152.0 / rate;
  return true;
}

std::string checkAsset(const std::string& dir, const std::string& name) {
  const std::string path = dir + "/" + name;
  // Tried before the checks by kind, so an absent file is reported as missing and not as a
  // decoding error.
  if (!std::ifstream(path, std::ios::binary)) return "missing";
  Rgba pic;
  std::string error;
  if (endsWith(name, ".png") || endsWith(name, ".jpg")) {
    if (!decodePicture(path, pic, error)) return error;
    return pic.width > 0 && pic.height > 0 ? "" : "empty picture";
  }
  if (endsWith(name, ".plist")) return checkPlist(dir, path);
  if (endsWith(name, ".mp3")) {
    int frames = 0;
    double seconds = 0;
    return readMp3(path, frames, seconds, error) ? "" : error;
  }
  if (endsWith(name, ".TTF")) return checkFont(dir, path);
  return "not a kind of file the game loads";
}

}  // namespace assettest
