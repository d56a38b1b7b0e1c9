// Reading a file named on the command line: whole up to its limit and not a byte over, an empty
// file as empty text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "host/ludo/RegularFile.h"

using ludo_host::FileRead;
using ludo_host::readRegularFile;

TEST(RegularFile, TheLimitHoldsToTheByte) {
  const std::string path = ::testing::TempDir() + "ludo-regular-file-" + std::to_string(getpid());
  struct Case {
    size_t bytes;
    FileRead result;
  };
  // 16384 is the size of one read: the limit must hold within a read and across reads.
  for (const Case& c : {Case{0, FileRead::OK}, Case{100, FileRead::OK},
                        Case{101, FileRead::TOO_LARGE}, Case{40000, FileRead::TOO_LARGE}}) {
    std::ofstream(path, std::ios::binary) << std::string(c.bytes, 'x');
    std::string text = "untouched";
    EXPECT_EQ(readRegularFile(path, 100, &text), c.result) << c.bytes;
    EXPECT_EQ(text, c.result == FileRead::OK ? std::string(c.bytes, 'x') : "untouched");
  }
  std::ofstream(path, std::ios::binary) << std::string(40000, 'y');
  std::string text;
  EXPECT_EQ(readRegularFile(path, 40000, &text), FileRead::OK);
  EXPECT_EQ(text.size(), 40000u);
  unlink(path.c_str());
}
