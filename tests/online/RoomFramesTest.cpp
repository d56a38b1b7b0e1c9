// RoomFrames: the frames the game writes are the ones the room reads, and bytes from the
// network that are cut short, of the wrong types or too large are read as nothing.
#include <gtest/gtest.h>

#include <string>

#include "online/RoomFrames.h"

namespace ludo::online {
namespace {

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

TEST(RoomFrames, AMessageIsItsTypeThenItsPayloadInMessagePack) {
  // 13, fixstr "choose", fixmap 1 { fixstr "coin": 1 }.
  EXPECT_EQ(roomMessage("choose", {{"coin", 1}}),
            bytes({13, 0xa6, 'c', 'h', 'o', 'o', 's', 'e', 0x81, 0xa4, 'c', 'o', 'i', 'n', 1}));
  EXPECT_EQ(roomMessage("roll"), bytes({13, 0xa4, 'r', 'o', 'l', 'l'}));

  const RoomFrame f = readFrame(roomMessage("ev", {{"n", 3}, {"v", -2}}));
  ASSERT_EQ(f.kind, RoomFrame::Message);
  EXPECT_EQ(f.type, "ev");
  EXPECT_EQ(intOf(member(f.payload.get(), "n"), -1), 3);
  EXPECT_EQ(intOf(member(f.payload.get(), "v"), 0), -2);
  EXPECT_EQ(member(f.payload.get(), "missing"), nullptr);
  EXPECT_EQ(stringOf(member(f.payload.get(), "n")), "") << "a number is not a string";
}

TEST(RoomFrames, TheRoomsJoinAndErrorFrames) {
  const RoomFrame joined = readFrame(bytes({10, 3, 't', 'o', 'k', 4, 'n', 'o', 'n', 'e'}));
  EXPECT_EQ(joined.kind, RoomFrame::Joined);
  EXPECT_EQ(joined.type, "tok");
  const RoomFrame error =
      readFrame(bytes({11, 0xcd, 0x10, 0x98, 0xa4, 'f', 'u', 'l', 'l'}));  // 4248, "full"
  EXPECT_EQ(error.kind, RoomFrame::Error);
  EXPECT_EQ(error.code, 4248);
  EXPECT_EQ(error.text, "full");
}

TEST(RoomFrames, BytesThatAreNotAFrameAreReadAsNothing) {
  const std::string cases[] = {
      "",
      bytes({10}),                                           // no token length
      bytes({10, 40, 'x'}),                                  // a token longer than the frame
      bytes({13}),                                           // no type
      bytes({13, 0x01}),                                     // a type that is not a string
      bytes({13, 0xa5, 'r', 'o'}),                           // a string cut short
      bytes({13, 0xdb, 0xff, 0xff, 0xff, 0xff, 'x'}),        // a 4 GB string announced
      bytes({13, 0xa1, 'x', 0xdd, 0x7f, 0xff, 0xff, 0xff}),  // a huge array announced
      bytes({99, 0xa1, 'x'}),                                // an unknown protocol byte
  };
  for (const std::string& c : cases) {
    const RoomFrame f = readFrame(c);
    EXPECT_TRUE(f.kind == RoomFrame::Unknown ||
                (f.kind == RoomFrame::Message && f.payload.get().is_nil()))
        << "case of " << c.size() << " bytes";
  }
}

}  // namespace
}  // namespace ludo::online
