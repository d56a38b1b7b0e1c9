// Particle files as the game meets them: numbers beyond a float's range keep their defaults,
// and a file is read once however often its burst is shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/headless/HeadlessHost.h"
#include "engine/ui/ParticleSystem.h"

using engine::ParticleConfig;
using engine::ParticleSystem;

namespace {

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

}  // namespace

TEST(ParticleFile, NumbersBeyondAFloatKeepTheirDefaults) {
  for (const char* text : {"1e39", "-1e39", "3.5e38", "1e309", "-inf"}) {
    ParticleConfig c;
    ASSERT_TRUE(c.parse(plist(std::string("<key>speed</key><real>") + text +
                              "</real><key>gravityy</key><real>" + text + "</real>")));
    EXPECT_EQ(c.speed, ParticleConfig().speed) << text;
    EXPECT_EQ(c.gravity.y, ParticleConfig().gravity.y) << text;
  }
  ParticleConfig c;
  ASSERT_TRUE(c.parse(plist("<key>speed</key><real>3.4e38</real>")));
  EXPECT_FLOAT_EQ(c.speed, 3.4e38f) << "the largest floats are still numbers";
}

TEST(ParticleFile, AFileIsReadOnceAndItsSettingsReused) {
  const std::string dir = ::testing::TempDir() + "ludo-particles-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/burst.plist";
  std::ofstream(file) << plist("<key>speed</key><real>42</real>");
  engine::HeadlessHost::Options options;
  options.assetDir = dir;
  engine::HeadlessHost host(options);
  ParticleSystem::purgeParsedFiles();

  ParticleSystem* first = ParticleSystem::create("burst.plist");
  ASSERT_NE(first, nullptr);
  // Rewritten under the game's feet: the burst shown again still has what was read first.
  std::ofstream(file) << "damaged";
  ParticleSystem* again = ParticleSystem::create("burst.plist");
  ASSERT_NE(again, nullptr);
  EXPECT_FLOAT_EQ(again->getConfig().speed, 42);

  // Once forgotten, the damaged file is read, refused once, and not read again.
  ParticleSystem::purgeParsedFiles();
  EXPECT_EQ(ParticleSystem::create("burst.plist"), nullptr);
  std::ofstream(file) << plist("<key>speed</key><real>7</real>");
  EXPECT_EQ(ParticleSystem::create("burst.plist"), nullptr);
  ParticleSystem::purgeParsedFiles();
  std::filesystem::remove_all(dir);
}
