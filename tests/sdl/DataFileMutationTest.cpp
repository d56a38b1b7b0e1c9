// Every kind of data file the game loads (PNG and JPEG pictures, the die's sprite sheet, a
// sparkle particle file, the font, a sound), damaged in many random ways and loaded the way the
// game loads it, through the desktop backends. Each load must end (a watchdog aborts the run
// with the damaged file kept beside the build when one takes longer than a minute), without a
// sanitizer report, with the file either used or refused with a log line naming it.
//
// LUDO_MUTATIONS sets how many damaged files of each kind (a short run by default);
// LUDO_MUTATION_SEED the seed (default 1). scripts/mutate runs the long form.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/gl/TextRasterizer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/TtfFont.h"
#include "engine/ui/ParticleSystem.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rng = std::mt19937_64;

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

size_t pick(Rng& rng, size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); }

// ---- ways to damage a file ----

// Offsets of the length fields of a PNG's chunks, or of a JPEG's marker segments.
std::vector<size_t> lengthFields(const Bytes& b) {
  std::vector<size_t> at;
  if (b.size() > 8 && b[0] == 0x89 && b[1] == 'P') {
    for (size_t i = 8; i + 8 <= b.size();) {
      at.push_back(i);
      const uint32_t len = (uint32_t(b[i]) << 24) | (uint32_t(b[i + 1]) << 16) |
                           (uint32_t(b[i + 2]) << 8) | uint32_t(b[i + 3]);
      if (len > b.size()) break;
      i += 12 + len;
    }
  } else if (b.size() > 4 && b[0] == 0xFF && b[1] == 0xD8) {
    for (size_t i = 2; i + 4 <= b.size() && b[i] == 0xFF;) {
      const uint8_t m = b[i + 1];
      if (m == 0xDA || m == 0xD9) break;
      at.push_back(i + 2);
      i += 2 + ((size_t(b[i + 2]) << 8) | b[i + 3]);
    }
  }
  return at;
}

const char* const kTextJunk[] = {
    "1e39",
    "-1e39",
    "nan",
    "inf",
    "99999999999999999999",
    "-1",
    "0",
    "</dict>",
    "<dict>",
    "<array>",
    "</plist>",
    "&amp;&#0;&#xD800;",
    "<real>",
    "<key>",
    "{{-1,-1},{99999,99999}}",
    "{{0,0},{0,0}}",
    "{{1e39,0},{4,4}}",
    "<true/>",
    "\xff\xfe",
    "<!DOCTYPE x [<!ENTITY a 'b'>]>",
};

// One random change of the bytes.
void damageOnce(Bytes* b, Rng& rng) {
  if (b->empty()) {
    b->push_back(static_cast<uint8_t>(rng()));
    return;
  }
  switch (rng() % 9) {
    case 0:  // cut
      b->resize(pick(rng, b->size()));
      break;
    case 1:  // flip a few bits
      for (int n = 1 + static_cast<int>(rng() % 8); n > 0; --n)
        (*b)[pick(rng, b->size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
      break;
    case 2: {  // overwrite a run with one byte or noise
      const size_t at = pick(rng, b->size());
      const size_t n = std::min(b->size() - at, size_t(1) + pick(rng, 64));
      const int kind = static_cast<int>(rng() % 3);
      for (size_t i = 0; i < n; ++i)
        (*b)[at + i] = kind == 0 ? 0 : kind == 1 ? 0xFF : static_cast<uint8_t>(rng());
      break;
    }
    case 3: {  // insert noise
      const size_t at = pick(rng, b->size() + 1);
      Bytes noise(1 + pick(rng, 32));
      for (uint8_t& x : noise) x = static_cast<uint8_t>(rng());
      b->insert(b->begin() + static_cast<long>(at), noise.begin(), noise.end());
      break;
    }
    case 4: {  // delete a run
      const size_t at = pick(rng, b->size());
      const size_t n = std::min(b->size() - at, size_t(1) + pick(rng, 256));
      b->erase(b->begin() + static_cast<long>(at), b->begin() + static_cast<long>(at + n));
      break;
    }
    case 5: {  // repeat a run
      const size_t at = pick(rng, b->size());
      const size_t n = std::min(b->size() - at, size_t(1) + pick(rng, 512));
      const Bytes run(b->begin() + static_cast<long>(at), b->begin() + static_cast<long>(at + n));
      b->insert(b->begin() + static_cast<long>(at), run.begin(), run.end());
      break;
    }
    case 6: {  // a word of 4 bytes set to an edge value
      static const uint32_t kEdges[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000, 0xFFFF};
      const uint32_t v = kEdges[pick(rng, sizeof kEdges / sizeof kEdges[0])];
      const size_t at = pick(rng, b->size());
      for (size_t i = 0; i < 4 && at + i < b->size(); ++i)
        (*b)[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
      break;
    }
    case 7: {  // a chunk or segment length set to anything
      const std::vector<size_t> fields = lengthFields(*b);
      if (fields.empty()) {
        damageOnce(b, rng);
        break;
      }
      const size_t at = fields[pick(rng, fields.size())];
      const bool png = (*b)[0] == 0x89;
      const uint32_t v = static_cast<uint32_t>(rng() % 3 == 0 ? rng() : rng() % 70000);
      for (size_t i = 0; i < (png ? 4u : 2u) && at + i < b->size(); ++i)
        (*b)[at + i] = static_cast<uint8_t>(v >> ((png ? 24 : 8) - 8 * i));
      break;
    }
    default: {  // text that plist readers and number parsers trip over
      const std::string junk = kTextJunk[pick(rng, sizeof kTextJunk / sizeof kTextJunk[0])];
      const size_t at = pick(rng, b->size() + 1);
      if (rng() % 2 == 0) {
        b->insert(b->begin() + static_cast<long>(at), junk.begin(), junk.end());
      } else {
        // In place of the next number, if there is one.
        size_t s = at;
        while (s < b->size() && !((*b)[s] >= '0' && (*b)[s] <= '9')) ++s;
        size_t e = s;
        while (e < b->size() && (((*b)[e] >= '0' && (*b)[e] <= '9') || (*b)[e] == '.')) ++e;
        b->erase(b->begin() + static_cast<long>(std::min(s, b->size())),
                 b->begin() + static_cast<long>(e));
        b->insert(b->begin() + static_cast<long>(std::min(s, b->size())), junk.begin(), junk.end());
      }
      break;
    }
  }
}

uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A PNG's checksums made right again, so the damage reaches the decoder past the chunk checks.
void fixPngChecksums(Bytes* b) {
  for (size_t at : lengthFields(*b)) {
    const uint32_t len = (uint32_t((*b)[at]) << 24) | (uint32_t((*b)[at + 1]) << 16) |
                         (uint32_t((*b)[at + 2]) << 8) | uint32_t((*b)[at + 3]);
    if (at + 12 + size_t(len) > b->size()) break;
    const uint32_t crc = crc32(b->data() + at + 4, 4 + size_t(len));
    for (int i = 0; i < 4; ++i) (*b)[at + 8 + len + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  }
}

Bytes damaged(const Bytes& original, Rng& rng) {
  Bytes b = original;
  for (int n = 1 + static_cast<int>(rng() % 4); n > 0; --n) damageOnce(&b, rng);
  if (b.size() > 8 && b[0] == 0x89 && rng() % 2 == 0) fixPngChecksums(&b);
  return b;
}

// ---- the watchdog ----

// Aborts the process when a load is not over by its deadline; the damaged file stays on disk.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void arm(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    what_ = what;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    armed_ = true;
    wake_.notify_all();
  }
  void disarm() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
      if (armed_ && std::chrono::steady_clock::now() > deadline_) {
        std::fprintf(stderr, "mutation: %s did not end within a minute\n", what_.c_str());
        std::abort();
      }
      wake_.wait_for(lock, std::chrono::milliseconds(200));
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  bool armed_ = false;
  bool quit_ = false;
  std::thread thread_;
};

// ---- the kinds and how the game loads them ----

enum class Outcome { USED, REFUSED };

struct Kind {
  const char* name;
  std::vector<const char*> originals;  // data files to damage, one picked per mutation
  const char* extension;
};

const Kind kKinds[] = {
    {"png", {"piece_0.png", "home.png", "dice_ss.png"}, ".png"},
    {"jpeg", {"aditya rao.jpg", "BG_2.jpg"}, ".jpg"},
    {"sheet", {"dice_ss.plist"}, ".plist"},
    {"particles", {"sparkel1.plist", "sparkel3.plist"}, ".plist"},
    {"font", {"ARLRDBD.TTF"}, ".ttf"},
    {"sound", {"click.mp3", "kill.mp3"}, ".mp3"},
};

class DataFileMutation : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    assets_ = envOr("LUDO_ASSET_DIR", ".");
    std::string pattern = envOr("LUDO_BINARY_DIR", ".") + "/mutation-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    dir_ = pattern;
    // What the damaged files lean on stays whole: the die's texture, the sparkle textures.
    for (const char* f : {"dice_ss.png", "sparkel1.png", "sparkel3.png"})
      writeFile(dir_ + "/" + f, readFile(assets_ + "/" + f));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string assets_;
  std::string dir_;
};

// Loads `name` (already in the asset folder) as the game loads a file of this kind.
Outcome load(const Kind& kind, const std::string& name, const std::string& dir,
             engine::sdl::SdlAudio* audio, engine::sdl::SdlImageDecoder* decoder) {
  const std::string k = kind.name;
  if (k == "font") {
    engine::sdl::TtfFontLoader fonts;
    engine::gl::TextRasterizer raster(&fonts);
    engine::gl::TextRequest request;
    request.fontPath = dir + "/" + name;
    request.size = 40;
    request.text = "Ludo: Ann's turn, roll a 6!\nBlue won";
    request.boxWidth = 300;
    engine::gl::TextImage image;
    return raster.render(request, &image) ? Outcome::USED : Outcome::REFUSED;
  }
  engine::HeadlessHost::Options options;
  options.assetDir = dir;
  engine::HeadlessHost host(options);
  engine::Director& director = host.director();
  director.setImageDecoder(decoder);
  Outcome outcome = Outcome::REFUSED;
  if (k == "png" || k == "jpeg") {
    // Decoded as the renderer does when it first draws the picture.
    engine::Texture2D* t = director.getTextureCache()->addImage(name);
    outcome = t && t->ensurePixels() && t->hasPixels() ? Outcome::USED : Outcome::REFUSED;
  } else if (k == "sheet") {
    outcome = director.getSpriteFrameCache()->addSpriteFramesWithFile(name, "dice_ss.png")
                  ? Outcome::USED
                  : Outcome::REFUSED;
  } else if (k == "particles") {
    engine::ParticleSystem::purgeParsedFiles();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    if (engine::ParticleSystem* p = engine::ParticleSystem::create(name)) {
      scene->addChild(p);
      host.stepSeconds(1.0);  // the damaged numbers move real particles
      outcome = Outcome::USED;
    }
  } else if (k == "sound") {
    director.setAudio(audio);
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink(
        [&lines](int, const std::string&, const std::string& l) { lines.push_back(l); });
    audio->preloadEffect(name);
    audio->playBackgroundMusic(name, false);
    audio->stopBackgroundMusic(true);
    engine::setLogSink(previous);
    for (const std::string& l : lines) engine::log("%s", l.c_str());
    outcome = lines.empty() ? Outcome::USED : Outcome::REFUSED;
    audio->unloadEffect(name);
    director.setAudio(nullptr);
  }
  return outcome;
}

TEST_P(DataFileMutation, EveryDamagedFileIsUsedOrRefusedAndLogged) {
  const Kind& kind = GetParam();
  const int count = std::max(1, std::atoi(envOr("LUDO_MUTATIONS", "200").c_str()));
  const uint64_t seed = std::strtoull(envOr("LUDO_MUTATION_SEED", "1").c_str(), nullptr, 10);
  std::vector<Bytes> originals;
  for (const char* f : kind.originals) {
    originals.push_back(readFile(assets_ + "/" + f));
    ASSERT_FALSE(originals.back().empty()) << f << " is not in LUDO_ASSET_DIR";
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!TTF_WasInit()) {
    ASSERT_EQ(TTF_Init(), 0);
  }
  const bool sound = std::string(kind.name) == "sound";
  engine::sdl::SdlImageDecoder decoder;
  std::unique_ptr<engine::sdl::SdlAudio> audio;
  Watchdog watchdog;
  Rng rng(seed * 1000003u + std::hash<std::string>()(kind.name));
  // The whole files load: a refusal below is the damage's doing, not the set-up's.
  for (size_t j = 0; j < originals.size(); ++j) {
    const std::string name = "whole" + std::to_string(j) + kind.extension;
    writeFile(dir_ + "/" + name, originals[j]);
    if (sound && !audio) audio = engine::sdl::SdlAudio::open();
    ASSERT_TRUE(audio || !sound);
    EXPECT_EQ(load(kind, name, dir_, audio.get(), &decoder), Outcome::USED) << kind.originals[j];
  }
  int used = 0, refused = 0;
  double slowest = 0;
  const std::string keep = envOr("LUDO_BINARY_DIR", ".") + "/mutation-last-" + kind.name;
  for (int i = 0; i < count; ++i) {
    // A fresh name each time: nothing the caches remember is reused.
    const std::string name = "m" + std::to_string(i) + kind.extension;
    const Bytes bytes = damaged(originals[pick(rng, originals.size())], rng);
    writeFile(dir_ + "/" + name, bytes);
    writeFile(keep, bytes);  // left behind if this one crashes or hangs
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink(
        [&lines](int, const std::string&, const std::string& l) { lines.push_back(l); });
    const std::string what = std::string(kind.name) + " mutation " + std::to_string(i) + " (seed " +
                             std::to_string(seed) + ", kept as " + keep + ")";
    watchdog.arm(what);
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = load(kind, name, dir_, audio.get(), &decoder);
    slowest = std::max(
        slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    watchdog.disarm();
    engine::setLogSink(previous);
    if (outcome == Outcome::USED) {
      ++used;
    } else {
      ++refused;
      bool named = false;
      for (const std::string& l : lines) named = named || l.find(name) != std::string::npos;
      EXPECT_TRUE(named) << what << " was refused without a log line naming it";
    }
    std::remove((dir_ + "/" + name).c_str());
  }
  std::remove(keep.c_str());
  audio.reset();
  std::printf(
      "mutation: %s: %d damaged files, %d used, %d refused and logged, slowest load %.3f s\n",
      kind.name, count, used, refused, slowest);
  RecordProperty("used", used);
  RecordProperty("refused", refused);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataFileMutation, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
