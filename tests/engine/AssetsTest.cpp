// Data files: picture headers, the plist reader, sprite sheets, sprites and labels.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Builds the 33 bytes a PNG starts with: the 8-byte signature, the IHDR length and type, width and
// height, five format bytes and a four-byte checksum left at zero. No pixel data follows, so a
// test that accepts this picture also shows that the size is read without checking the checksum.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                            0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // PNG stores both numbers as four bytes, highest byte first, width before height: 640 goes out
  // as 00 00 02 80.
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

// Builds just enough of a JPEG for its size to be found. The APP0 length of 4 counts its own two
// bytes plus 'J' and 'F', so a reader that adds it to the position of the length field lands on
// the FF C0 marker.
std::vector<uint8_t> jpegHeader(unsigned w, unsigned h) {
  // SOI, an APP0 segment to skip, then a baseline start-of-frame.
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J',
                            'F',  0xFF, 0xC0, 0x00, 0x11, 0x08};
  // A JPEG frame header holds the height before the width, two bytes each: 300 by 200 is written
  // as 00 C8 01 2C. Swapping them would turn the picture on its side.
  for (uint8_t byte : {static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h),
                       static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w)})
    b.push_back(byte);
  // The frame segment declares 0x11 = 17 bytes. Two length bytes, one precision byte and four size
  // bytes are already there, so ten are still owed; twelve zeros cover them and leave two over.
  b.resize(b.size() + 12, 0);
  return b;
}

// Each row goes through the same call, and the label in `what` tells which one failed. The rows at
// 4096 and 4097 wide pin the exact edge of the accepted range.
TEST(ImageHeader, ReadsSizesAndRefusesDamagedOrAbsurdPictures) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
    int w, h;
  };
  std::vector<uint8_t> truncated = pngHeader(10, 10);
  // Twenty bytes end right after the width, so the signature and chunk type look right but the
  // height is absent.
  truncated.resize(20);
  const Case cases[] = {
      {"png", pngHeader(640, 480), true, 640, 480},
      {"jpeg", jpegHeader(300, 200), true, 300, 200},
      {"png at the limit", pngHeader(4096, 1), true, 4096, 1},
      {"png too wide", pngHeader(4097, 10), false, 0, 0},
      {"png of 8192 a side", pngHeader(8192, 8192), false, 0, 0},
      {"png with a huge height", pngHeader(10, 0x7fffffff), false, 0, 0},
      {"png zero", pngHeader(0, 10), false, 0, 0},
      {"jpeg too tall", jpegHeader(10, 60000), false, 0, 0},
      {"truncated png", truncated, false, 0, 0},
      {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
       false, 0, 0},
      {"empty", {}, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Width and height are compared only for accepted pictures; what a refused one leaves in them
    // is not part of the contract tested here.
    int w = 0, h = 0;
    EXPECT_EQ(readImageHeaderSize(c.bytes.data(), c.bytes.size(), &w, &h), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.what;
      EXPECT_EQ(h, c.h) << c.what;
    }
  }
}

TEST(ImageDecoding, AbsurdPicturesNeverReachTheDecoder) {
  // The spy claims success for whatever it is given, so a refusal has to come from the header
  // check made before it, and `calls` shows whether it was reached. Declared ahead of the host, it
  // outlives the director that is handed its address.
  struct Spy : ImageDecoder {
    int calls = 0;
    bool decode(const uint8_t*, size_t, DecodedImage* out) override {
      ++calls;
      out->width = 16;
      out->height = 16;
      out->rgba.assign(16 * 16 * 4, 0xff);
      return true;
    }
  } spy;
  HeadlessHost host;
  host.director().setImageDecoder(&spy);
  // Only the header says 9000 by 9000; the buffer itself is 33 bytes long. The refusal therefore
  // has to rest on the declared size, before memory for the pixels is asked for.
  std::vector<uint8_t> huge = pngHeader(9000, 9000);
  Image a;
  EXPECT_FALSE(a.initWithImageData(huge.data(), huge.size()));
  EXPECT_EQ(spy.calls, 0);
  std::vector<uint8_t> fine = pngHeader(16, 16);
  Image b;
  ASSERT_TRUE(b.initWithImageData(fine.data(), fine.size()));
  EXPECT_EQ(spy.calls, 1);
  Texture2D* t = Texture2D::createWithImage(&b);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->hasPixels());
  // Two live textures must not share an id. The second one is made with an empty pixel list, which
  // is allowed, unlike a list of the wrong length.
  EXPECT_NE(t->getId(), Texture2D::create(1, 1, {})->getId());
  // Pixels that do not match the size are refused rather than read past their end.
  EXPECT_EQ(Texture2D::create(4, 4, std::vector<uint8_t>(10)), nullptr);
  host.director().setImageDecoder(nullptr);
}

TEST(Plist, ReadsEveryValueTypeAndRejectsDamagedFiles) {
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>name</key><string>sparkle</string>
  <key>rate</key><real>12.5</real>
  <key>count</key><integer>40</integer>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string></array>
  <key>nested</key><dict><key>x</key><real>-3</real></dict>
</dict></plist>)";
  PlistValue v;
  ASSERT_TRUE(readPlist(xml, &v));
  EXPECT_EQ(v["name"].asString(), "sparkle");
  EXPECT_DOUBLE_EQ(v["rate"].asDouble(), 12.5);
  EXPECT_EQ(v["count"].asInt(), 40);
  EXPECT_TRUE(v["on"].asBool());
  // The fallback passed in is true, so a false answer can only have come from the file.
  EXPECT_FALSE(v["off"].asBool(true));
  ASSERT_EQ(v["list"].array().size(), 2u);
  EXPECT_EQ(v["list"].array()[1].asString(), "two");
  EXPECT_FLOAT_EQ(v["nested"]["x"].asFloat(), -3.0f);
  // Looking up a missing key gives a null value that can itself be indexed, so callers may chain
  // lookups without testing each level.
  EXPECT_TRUE(v["missing"]["deeper"].isNull());
  // Keys come back in file order. Sorted by name, "count" would be first.
  EXPECT_EQ(v.keys().front(), "name");

  // In turn: no document at all, a key without a value, a value without a key, and a string whose
  // closing tag does not match.
  const char* bad[] = {"", "<plist><dict><key>a</key></dict></plist>",
                       "<plist><dict><string>x</string></dict></plist>",
                       "<plist><dict><key>a</key><string>unclosed</dict></plist>"};
  for (const char* b : bad) EXPECT_FALSE(readPlist(b, &v)) << b;
  // These 200 nested arrays are well formed, so depth is the only reason to refuse them. A limit
  // keeps a small file from driving the reader arbitrarily deep.
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<array>";
  for (int i = 0; i < 200; ++i) deep += "</array>";
  EXPECT_FALSE(readPlist("<plist>" + deep + "</plist>", &v));

  // All four numbers must be present and numeric: the first bad string lacks the height, the
  // second has a letter for x.
  Rect r;
  EXPECT_TRUE(parseRect("{{2,4},{30,40}}", &r));
  EXPECT_EQ(r, Rect(2, 4, 30, 40));
  EXPECT_FALSE(parseRect("{{2,4},{30}}", &r));
  EXPECT_FALSE(parseRect("{{a,4},{30,40}}", &r));
}

// Gives each test its own directory of small files and a host that uses it as the asset directory.
// Tests may add files, but must remove them again, since TearDown deletes only the four written in
// SetUp.
class Assets : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer; afterwards the
    // string holds the real path.
    std::string tmpl = ::testing::TempDir() + "ludo-assets-XXXXXX";
    ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
    dir_ = tmpl;
    write("sheet.png", pngHeader(128, 64));
    write("coin.png", pngHeader(40, 50));
    write("photo.jpg", jpegHeader(90, 60));
    // The sheet mixes two good frames with three that must be dropped. With a picture 128 wide,
    // "outside" would end at 100 + 64 = 164. The other two hide a NaN, once in the string form and
    // once in the separate-keys form, and a NaN slips through plain range checks because every
    // ordered comparison with it is false.
    write("sheet.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
      <key>frames</key><dict>
        <key>dice000</key><dict><key>frame</key><string>{{0,0},{64,64}}</string></dict>
        <key>dice001</key><dict><key>frame</key><string>{{64,0},{64,64}}</string></dict>
        <key>outside</key><dict><key>frame</key><string>{{100,0},{64,64}}</string></dict>
        <key>nanX</key><dict><key>frame</key><string>{{nan,0},{16,16}}</string></dict>
        <key>nanWidth</key><dict><key>x</key><real>0</real><key>y</key><real>0</real>
          <key>width</key><real>nan</real><key>height</key><real>16</real></dict>
      </dict>
      <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>
        <key>size</key><string>{128,64}</string></dict>
    </dict></plist>)");
    HeadlessHost::Options o;
    o.assetDir = dir_;
    host_.reset(new HeadlessHost(o));
  }
  void TearDown() override {
    // The host goes first, while its asset directory still exists; rmdir comes last because it
    // removes only an empty directory.
    host_.reset();
    for (const char* f : {"sheet.png", "coin.png", "photo.jpg", "sheet.plist"})
      std::remove((dir_ + "/" + f).c_str());
    rmdir(dir_.c_str());
  }
  void write(const std::string& name, const std::string& text) {
    write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the call returns. Binary mode keeps the header bytes unchanged on
    // every platform.
    std::ofstream(dir_ + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  Director& director() { return host_->director(); }

  std::string dir_;
  std::unique_ptr<HeadlessHost> host_;
};

TEST_F(Assets, SpritesTakeTheirSizeFromPicturesAndFrames) {
  Sprite* coin = Sprite::create("coin.png");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->getContentSize(), Size(40, 50));
  EXPECT_EQ(coin->getTexture(), director().getTextureCache()->addImage("coin.png"));  // cached
  EXPECT_EQ(Sprite::create("missing.png"), nullptr);

  // The sheet loads although three of its frames are bad; those are left out one by one and the
  // good ones stay usable.
  ASSERT_TRUE(director().getSpriteFrameCache()->addSpriteFramesWithFile("sheet.plist"));
  for (const char* bad : {"outside", "nanX", "nanWidth"})
    EXPECT_EQ(director().getSpriteFrameCache()->getSpriteFrameByName(bad), nullptr) << bad;
  // A frame sprite keeps two measures apart: the texture rect is the place in the sheet, starting
  // at x = 64, while the content size is only the frame's 64 by 64.
  Sprite* die = Sprite::createWithSpriteFrameName("dice001");
  ASSERT_NE(die, nullptr);
  EXPECT_EQ(die->getTextureRect(), Rect(64, 0, 64, 64));
  EXPECT_EQ(die->getContentSize(), Size(64, 64));

  // A replaced texture shows whole.
  die->setTexture("photo.jpg");
  EXPECT_EQ(die->getContentSize(), Size(90, 60));
  EXPECT_EQ(die->getTextureRect(), Rect(0, 0, 90, 60));
  EXPECT_EQ(die->getSpriteFrame(), nullptr);
  AutoreleasePool::drain();
}

// After a scene change a sheet nothing uses any more leaves the caches with its picture, and is
// read again in full when asked for; a frame a sprite still shows keeps its sheet's picture.
TEST_F(Assets, SheetsAndPicturesNobodyUsesLeaveWithTheirScene) {
  SpriteFrameCache* sheets = director().getSpriteFrameCache();
  TextureCache* pictures = director().getTextureCache();
  director().runWithScene(Scene::create());
  ASSERT_TRUE(sheets->addSpriteFramesWithFile("sheet.plist"));
  // This sprite joins no scene, so the drain below releases it and leaves its picture held by the
  // cache alone. That makes the picture a candidate for removal at the scene change.
  Sprite::create("coin.png");
  AutoreleasePool::drain();
  director().replaceScene(Scene::create());
  director().stepFrame(1.0f / 60);
  EXPECT_FALSE(sheets->isSpriteFramesWithFileLoaded("sheet.plist"));
  EXPECT_EQ(sheets->size(), 0u);
  EXPECT_EQ(pictures->size(), 0u);

  ASSERT_TRUE(sheets->addSpriteFramesWithFile("sheet.plist"));
  auto* scene = Scene::create();
  // The sprite in the new scene holds dice001, which in turn holds the picture. Of the two good
  // frames only dice000 is unused and goes.
  scene->addChild(Sprite::createWithSpriteFrameName("dice001"));
  director().replaceScene(scene);
  director().stepFrame(1.0f / 60);
  EXPECT_EQ(sheets->size(), 1u) << "only the frame on screen stays";
  EXPECT_NE(pictures->getTextureForKey("sheet.png"), nullptr);
  EXPECT_FALSE(sheets->isSpriteFramesWithFileLoaded("sheet.plist")) << "it lost a frame";
  // A sheet that lost a frame no longer counts as loaded, and that is what makes this call read
  // the file again and bring dice000 back. Were it still marked as loaded, the missing frame could
  // not return.
  ASSERT_TRUE(sheets->addSpriteFramesWithFile("sheet.plist"));
  EXPECT_NE(sheets->getSpriteFrameByName("dice000"), nullptr);
}

// A director told to keep its pictures between scenes (the match simulation's) lets go of
// nothing at a scene change: the next scene's sheets and pictures come from the caches, and
// a file changed on disk in between is not read again.
TEST_F(Assets, KeptPicturesSurviveTheSceneChangeAndAreNotReadAgain) {
  SpriteFrameCache* sheets = director().getSpriteFrameCache();
  TextureCache* pictures = director().getTextureCache();
  director().setKeepsPicturesBetweenScenes(true);
  director().runWithScene(Scene::create());
  ASSERT_TRUE(sheets->addSpriteFramesWithFile("sheet.plist"));
  // Once the drain has released the sprite, this plain pointer stays valid only because the cache
  // still owns the texture.
  Texture2D* coin = Sprite::create("coin.png")->getTexture();
  AutoreleasePool::drain();
  director().replaceScene(Scene::create());
  director().stepFrame(1.0f / 60);
  EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("sheet.plist"));
  EXPECT_NE(sheets->getSpriteFrameByName("dice000"), nullptr);
  // The new content is no picture, so reading the file again would fail; getting the same pointer
  // back proves the answer came from the cache.
  write("coin.png", "not a picture");
  EXPECT_EQ(pictures->addImage("coin.png"), coin);

  director().setKeepsPicturesBetweenScenes(false);  // back to the default: the next change frees
  director().replaceScene(Scene::create());
  director().stepFrame(1.0f / 60);
  EXPECT_EQ(sheets->size(), 0u);
  EXPECT_EQ(pictures->size(), 0u);
}

// Found names are remembered, missing ones looked for again; a new search path list or a purge
// forgets what was found.
TEST_F(Assets, FileLookupRemembersWhatItFoundOnly) {
  FileUtils* files = director().getFileUtils();
  // This miss must not be stored, or the file written next would stay invisible.
  EXPECT_EQ(files->fullPathForFilename("late.png"), "");
  write("late.png", pngHeader(8, 8));
  EXPECT_EQ(files->fullPathForFilename("late.png"), dir_ + "/late.png");
  mkdir((dir_ + "/hd").c_str(), 0700);
  write("hd/late.png", pngHeader(16, 16));
  EXPECT_EQ(files->fullPathForFilename("late.png"), dir_ + "/late.png");  // remembered
  // Search paths are taken relative to the asset directory, so "hd" means the subdirectory made
  // above. Setting them also drops the remembered path, which would otherwise still win.
  files->setSearchPaths({"hd"});
  EXPECT_EQ(files->fullPathForFilename("late.png"), dir_ + "/hd/late.png");
  std::remove((dir_ + "/hd/late.png").c_str());
  // The root copy of late.png still exists, yet the lookup finds nothing: the search list replaces
  // the asset root instead of adding to it.
  files->purgeCachedEntries();
  EXPECT_EQ(files->fullPathForFilename("late.png"), "");
  files->setSearchPaths({});
  EXPECT_EQ(files->fullPathForFilename(dir_ + "/late.png"), dir_ + "/late.png");  // absolute
  std::remove((dir_ + "/late.png").c_str());
  rmdir((dir_ + "/hd").c_str());
}

TEST_F(Assets, DamagedSheetsAndPicturesFailWithALogLineNamingTheFile) {
  write("broken.plist", std::string("<plist><dict><key>frames</key>"));
  // This sheet is well formed and only its picture is absent, so the log has to name nowhere.png,
  // the file that is really missing.
  write(
      "lost.plist",
      std::string("<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                  "<key>textureFileName</key><string>nowhere.png</string></dict></dict></plist>"));
  write("fake.png", std::string("not a picture at all"));
  Sprite* kept = Sprite::create("coin.png");
  ASSERT_NE(kept, nullptr);
  SpriteFrameCache* sheets = director().getSpriteFrameCache();
  // Each row pairs the file name the log must mention with an action that returns true if it
  // wrongly succeeded. In the last row, success would mean that the sprite lost its 40 by 50 size.
  const std::pair<const char*, std::function<bool()>> failures[] = {
      {"broken.plist", [&] { return sheets->addSpriteFramesWithFile("broken.plist"); }},
      {"nowhere.png", [&] { return sheets->addSpriteFramesWithFile("lost.plist"); }},
      {"fake.png", [&] { return director().getTextureCache()->addImage("fake.png") != nullptr; }},
      {"missing.png", [&] { return Sprite::create("missing.png") != nullptr; }},
      {"missing.png", [&] { return Sprite::create("missing.png", Rect(0, 0, 4, 4)) != nullptr; }},
      {"missing.png",
       [&] {
         kept->setTexture("missing.png");  // keeps the picture it had
         return kept->getContentSize() != Size(40, 50);
       }},
  };
  for (const auto& f : failures) {
    std::vector<std::string> lines;
    // The sink writes into `lines` by reference, so the previous one is put back before `lines`
    // goes out of scope, and before the expectations run.
    LogSink old =
        setLogSink([&](int, const std::string&, const std::string& l) { lines.push_back(l); });
    bool worked = f.second();
    setLogSink(old);
    EXPECT_FALSE(worked) << f.first;
    bool named = false;
    for (const std::string& l : lines) named = named || l.find(f.first) != std::string::npos;
    EXPECT_TRUE(named) << f.first;
  }
  Image img;
  EXPECT_FALSE(img.initWithImageData(reinterpret_cast<const uint8_t*>("xyz"), 3));
  // These are not in TearDown's list, and a file left behind would make its rmdir fail.
  for (const char* f : {"broken.plist", "lost.plist", "fake.png"})
    std::remove((dir_ + "/" + f).c_str());
  AutoreleasePool::drain();
}

TEST_F(Assets, LabelsKeepTheirTextSettingsAndGrowWithTheText) {
  Label* l = Label::createWithTTF("Play", "ARLRDBD.TTF", 40);
  EXPECT_EQ(l->getFontFile(), "ARLRDBD.TTF");
  EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
  float w = l->getContentSize().width;
  EXPECT_GT(w, 0);
  // The revision must rise with the text, so that whoever remembers the old number can tell the
  // label has changed.
  uint64_t rev = l->getRevision();
  l->setString("Play again");
  EXPECT_GT(l->getContentSize().width, w);
  EXPECT_GT(l->getRevision(), rev);
  // Given a box, the label reports the box as its content size, however the words wrap inside it.
  Label* boxed = Label::createWithTTF("a few words that wrap", "ARLRDBD.TTF", 20, Size(100, 80),
                                      TextHAlignment::CENTER, TextVAlignment::CENTER);
  EXPECT_EQ(boxed->getContentSize(), Size(100, 80));
  EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::CENTER);
  boxed->setTextColor(Color4B(1, 2, 3, 4));
  EXPECT_EQ(boxed->getTextColor(), Color4B(1, 2, 3, 4));
  AutoreleasePool::drain();
}

}  // namespace
