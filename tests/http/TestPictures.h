// TestPictures: picture bytes made in the test: a real PNG (stored, uncompressed deflate blocks,
// real CRCs) that any decoder reads, and a PNG header naming whatever size a test wants.
// Depends on nothing. Usage: server.route("/pic.png", {200, stripedPng(120, 90)});
#pragma once

#include <cstdint>
#include <string>

// A w × h RGBA picture in diagonal stripes of magenta and teal, unlike any picture the game has.
std::string stripedPng(int width, int height);
// The first 33 bytes of a PNG (signature and IHDR) naming `width` × `height`, and no pixels.
std::string pngHeaderOnly(uint32_t width, uint32_t height);
