// HeadlessHost: a whole engine with no window: a director with the null renderer, recording
// audio (unless turned off) and message box, a memory user store (or one the caller supplies)
// and the header-size image decoder, installed as the director for as long as the host lives.
// Tests make one per test; ludo-sim and the hosts use it too.
// Depends on: Director and the headless backends.
// Usage: HeadlessHost host(HeadlessHost::Options{}); host.director().runWithScene(scene);
// host.stepSeconds(2);
#pragma once

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Size.h"
#include "engine/headless/HeaderImageDecoder.h"
#include "engine/headless/MemoryUserStore.h"
#include "engine/headless/NullRenderer.h"
#include "engine/headless/RecordingAudio.h"
#include "engine/headless/RecordingMessageBox.h"

namespace engine {

class UserStore;

class HeadlessHost {
 public:
  struct Options {
    std::string assetDir;        // empty: $LUDO_ASSET_DIR when set
    Size frameSize{768, 1024};   // the pretend window, in pixels
    UserStore* store = nullptr;  // null: the host's memory store
    // Off: the director gets no audio engine and plays (and keeps) nothing, for runs that
    // never look at the sounds and would only pay for recording them.
    bool recordsAudio = true;
  };

  HeadlessHost();
  explicit HeadlessHost(const Options& options);
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;
  // Ends the scene, frees every node and uninstalls the director.
  ~HeadlessHost();

  Director& director() { return *director_; }
  RecordingAudio& audio() { return audio_; }
  RecordingMessageBox& messageBox() { return messageBox_; }
  MemoryUserStore& memoryStore() { return store_; }
  NullRenderer& renderer() { return renderer_; }

  // Steps frames of 1/60 s until `seconds` have passed (the last frame may be shorter).
  void stepSeconds(double seconds, double frame = 1.0 / 60.0);
  // Jumps from deadline to deadline until nothing is pending or `maxSeconds` have passed;
  // returns the number of jumps.
  size_t runUntilIdle(double maxSeconds = 3600.0);
  // A tap at a point in design coordinates.
  void tap(const Vec2& location);

 private:
  NullRenderer renderer_;
  RecordingAudio audio_;
  RecordingMessageBox messageBox_;
  MemoryUserStore store_;
  HeaderImageDecoder decoder_;
  std::unique_ptr<Director> director_;
};

}  // namespace engine
