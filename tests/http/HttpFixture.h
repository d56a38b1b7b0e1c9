// HttpFixture: a headless engine whose shared HTTP client uses the transport the test installs,
// with the log captured, a helper that pumps frames (and real time) until a condition holds or
// a bounded wait is over, and the client's limits put back afterwards.
// Depends on the headless host and the engine's HTTP client.
// Usage: `install(std::make_shared<engine::CurlHttpTransport>()); pumpUntil([&] { return done; });`
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/headless/HeadlessHost.h"

class HttpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink(
        [this](int, const std::string&, const std::string& line) { logLines.push_back(line); });
    host = std::make_unique<engine::HeadlessHost>();
    client = engine::HttpClient::getInstance();
    savedLimits = client->getLimits();
  }

  void TearDown() override {
    host.reset();  // drops what is still outstanding
    client->setTransport(nullptr);
    client->setLimits(savedLimits);
    engine::setLogSink({});
  }

  void install(std::shared_ptr<engine::HttpTransport> transport) {
    client->setTransport(std::move(transport));
  }

  // Frame steps of 1/60 s with a short real pause between them, until `done` or 10 s of real
  // time; true when `done` came.
  bool pumpUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      host->director().stepFrame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Frames until nothing the client holds is outstanding.
  bool pumpUntilDelivered() {
    return pumpUntil([this] { return client->outstandingCount() == 0; });
  }

  bool logged(const std::string& line) const {
    for (const std::string& l : logLines)
      if (l == line) return true;
    return false;
  }
  bool loggedStartingWith(const std::string& start) const {
    for (const std::string& l : logLines)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  }

  std::unique_ptr<engine::HeadlessHost> host;
  engine::HttpClient* client = nullptr;
  engine::HttpLimits savedLimits;
  std::vector<std::string> logLines;
};
