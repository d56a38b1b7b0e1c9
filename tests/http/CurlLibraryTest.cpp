// libcurl is opened by name at the first request: a library that is not there, or is not
// libcurl, is refused with a reason a request can report; the real one is found whole.
#include <gtest/gtest.h>

#include <string>

#include "engine/http/CurlLibrary.h"

TEST(CurlLibrary, OpensLibcurlAndRefusesAMissingLibraryOrOneThatIsNotLibcurl) {
  engine::CurlLibrary lib;
  std::string why;
  EXPECT_FALSE(engine::CurlLibrary::open("libno-such-curl.so.9", &lib, &why));
  EXPECT_EQ(why.rfind("cannot load libno-such-curl.so.9: ", 0), 0u) << why;
  EXPECT_EQ(lib.easyInit, nullptr);

  why.clear();
  EXPECT_FALSE(engine::CurlLibrary::open("libm.so.6", &lib, &why));
  EXPECT_EQ(why, "libm.so.6 has no curl_global_init");
  EXPECT_EQ(lib.easyInit, nullptr) << "nothing of a refused library is kept";

  ASSERT_TRUE(engine::CurlLibrary::open("libcurl.so.4", &lib, &why)) << why;
  EXPECT_STREQ(lib.easyStrerror(CURLE_OK), "No error");
  EXPECT_NE(engine::CurlLibrary::get(nullptr), nullptr);
}
