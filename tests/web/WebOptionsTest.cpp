// The page's options from its address: what each entry sets, and damaged entries left at their
// defaults rather than half read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/web/CanvasFit.h"
#include "host/web/WebOptions.h"

using ludo_host::parseWebOptions;
using ludo_host::WebOptions;

TEST(WebOptions, EachEntrySetsItsOption) {
  const WebOptions o = parseWebOptions("?match&seed=7&after=2.5&size=432x768");
  EXPECT_TRUE(o.match);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_DOUBLE_EQ(o.after, 2.5);
  EXPECT_EQ(o.width, 432);
  EXPECT_EQ(o.height, 768);
  EXPECT_TRUE(o.sizeGiven);

  const WebOptions none = parseWebOptions("");
  EXPECT_FALSE(none.match);
  EXPECT_FALSE(none.seedGiven);
  EXPECT_LT(none.after, 0);
  EXPECT_EQ(none.width, 540);
  EXPECT_EQ(none.height, 960);
  EXPECT_FALSE(none.sizeGiven);
}

TEST(WebOptions, DamagedEntriesKeepTheDefaults) {
  const char* cases[] = {
      "?seed=",           "?seed=-1",       "?seed=7x",       "?seed=99999999999",
      "?seed=2147483648", "?after=",        "?after=-1",      "?after=nan",
      "?after=inf",       "?after=2s",      "?after=4000",    "?size=540",
      "?size=540abcx960", "?size=32x960",   "?size=540x5000", "?size=x",
      "?size=+540x960",   "?sizes=100x100", "?&&=&",
  };
  for (const char* query : cases) {
    const WebOptions o = parseWebOptions(query);
    EXPECT_FALSE(o.seedGiven) << query;
    EXPECT_LT(o.after, 0) << query;
    EXPECT_EQ(o.width, 540) << query;
    EXPECT_EQ(o.height, 960) << query;
    EXPECT_FALSE(o.sizeGiven) << query;
    EXPECT_FALSE(o.match) << query;
  }
  // The largest seed that fits the game's seed everywhere is taken.
  EXPECT_EQ(parseWebOptions("?seed=2147483647").seed, 2147483647u);
}

// The online room options: a code as typed (any case), or a new room; a damaged code is no
// code at all, and never something else sent to the server.
TEST(WebOptions, RoomOptions) {
  struct Case {
    const char* query;
    const char* join;
    bool create;
    int seats;
  };
  const Case cases[] = {
      {"?join=K7M2QX", "K7M2QX", false, 4},
      {"?join=k7m2qx", "K7M2QX", false, 4},
      {"?create", "", true, 4},
      {"?create=2", "", true, 2},
      {"?create=3", "", true, 3},
      {"?create=5", "", false, 4},
      {"?create=1", "", false, 4},
      {"?create=x", "", false, 4},
      {"?create&join=ABCDEF", "ABCDEF", false, 4},
      {"?join=ABCDE", "", false, 4},
      {"?join=ABCDEFG", "", false, 4},
      {"?join=AB%20DEF", "", false, 4},
      {"?join=ABC/EF", "", false, 4},
      {"?join=", "", false, 4},
      {"?join=ABCDE%00", "", false, 4},
      {"?join=ABCDEF&match", "ABCDEF", false, 4},
  };
  for (const Case& c : cases) {
    const WebOptions o = parseWebOptions(c.query);
    EXPECT_EQ(o.join, c.join) << c.query;
    EXPECT_EQ(o.create, c.create) << c.query;
    EXPECT_EQ(o.seats, c.seats) << c.query;
  }
}

TEST(WebOptions, TheRoomServerIsThePagesOwnAddress) {
  using ludo_host::roomServerFor;
  EXPECT_EQ(roomServerFor("http://127.0.0.1:8000"), "ws://127.0.0.1:8000");
  EXPECT_EQ(roomServerFor("https://ludo.example"), "wss://ludo.example");
  EXPECT_EQ(roomServerFor("http://[::1]:8000"), "ws://[::1]:8000");
  for (const char* bad : {"file://", "null", "", "http://", "http://a/b", "http://a?b", "ftp://a",
                          "http://a b", "http://user@host"}) {
    EXPECT_EQ(roomServerFor(bad), "") << bad;
  }
}

// The canvas on the page: the window's CSS size and the device pixel ratio give the canvas's
// place and its drawing buffer, for the shape chosen at launch.
TEST(CanvasFit, TheCanvasKeepsItsLaunchShapeAtTheScreensDensity) {
  using ludo_host::launchShape;
  const double upright = launchShape(412, 915);
  struct Case {
    double windowW, windowH, ratio, shape;
    int fixedW, fixedH;
    double cssW, cssH;
    int pixelW, pixelH;
  };
  const Case cases[] = {
      {412, 915, 3, upright, 0, 0, 412, 915, 1236, 2745},                // a phone upright
      {412, 915, 2.625, upright, 0, 0, 412, 915, 1082, 2402},            // a ratio no whole number
      {915, 412, 3, upright, 0, 0, 186, 412, 558, 1236},                 // then on its side
      {915, 412, 2, launchShape(915, 412), 0, 0, 309, 412, 618, 824},    // started on its side: 3:4
      {400, 1200, 1, launchShape(400, 1200), 0, 0, 400, 933, 400, 933},  // taller than any: 9:21
      {1440, 2560, 4, launchShape(1440, 2560), 0, 0, 1440, 2560, 1620, 2880},  // buffer capped
      {412, 915, std::nan(""), upright, 0, 0, 412, 915, 412, 915},             // no ratio: 1
      {0, 0, 2, launchShape(0, 0), 0, 0, 1, 1, 2, 2},                          // no window yet
      {412, 915, 3, upright, 540, 960, 412, 732, 540, 960},                    // ?size: that buffer
  };
  for (const Case& c : cases) {
    const ludo_host::CanvasFit f =
        ludo_host::fitCanvas(c.windowW, c.windowH, c.ratio, c.shape, c.fixedW, c.fixedH);
    const std::string at = std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " at " +
                           std::to_string(c.ratio);
    EXPECT_DOUBLE_EQ(f.cssWidth, c.cssW) << at;
    EXPECT_DOUBLE_EQ(f.cssHeight, c.cssH) << at;
    EXPECT_EQ(f.pixelWidth, c.pixelW) << at;
    EXPECT_EQ(f.pixelHeight, c.pixelH) << at;
  }
}
