// A windowless engine for tests and the simulator.
#include "engine/headless/HeadlessHost.h"

#include <cstdlib>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/HttpClient.h"

namespace engine {

HeadlessHost::HeadlessHost() : HeadlessHost(Options()) {}

// The backends are handed over as pointers to this host's own members. director_ is declared after
// them, so they outlive it; a store supplied by the caller must outlive the host too.
HeadlessHost::HeadlessHost(const Options& options) : director_(new Director()) {
  Director::setInstance(director_.get());
  Director& d = *director_;
  std::string assets = options.assetDir;
  if (assets.empty()) {
    const char* env = std::getenv("LUDO_ASSET_DIR");
    if (env) assets = env;
  }
  d.getFileUtils()->setAssetDir(assets);
  d.setRenderer(&renderer_);
  if (options.recordsAudio) d.setAudio(&audio_);
  d.setMessageBox(&messageBox_);
  d.setUserStore(options.store ? options.store : &store_);
  d.setImageDecoder(&decoder_);
  // Never a real window here, even when a desktop backend has installed its view factory.
  d.setOpenGLView(GLView::createWindowless("headless"));
  d.setFrameSize(options.frameSize.width, options.frameSize.height);
  d.setDesignResolution(768, 1024, ResolutionPolicy::FIXED_WIDTH);
}

// The first drain runs while the director still exists, so objects freed there can still reach it.
// The second takes what the teardown itself released, but only when no other director is
// installed, because the pool is shared.
HeadlessHost::~HeadlessHost() {
  HttpClient::dropOutstanding();
  AutoreleasePool::drain();
  director_.reset();
  if (Director::getInstance() == nullptr) AutoreleasePool::drain();
}

void HeadlessHost::stepSeconds(double seconds, double frame) {
  Ticks end = director_->getTicks() + toTicks(seconds);
  Ticks step = toTicks(frame);
  // A frame that converts to zero ticks or fewer still advances time by one tick.
  if (step <= 0) step = 1;
  while (director_->getTicks() < end && !director_->isEnded()) {
    // The last step is cut to what remains: 0.04 s at 1/60 s gives two full frames and one of
    // about 0.0067 s.
    Ticks left = end - director_->getTicks();
    Ticks before = director_->getTicks();
    director_->stepFrame(toSeconds(left < step ? left : step));
    if (director_->getTicks() == before) break;  // stopped loop
  }
}

size_t HeadlessHost::runUntilIdle(double maxSeconds) {
  Ticks end = director_->getTicks() + toTicks(maxSeconds);
  size_t jumps = 0;
  while (director_->getTicks() <= end) {
    Ticks next = director_->nextDeadline();
    // A deadline exactly at the end still runs; a later one stops the loop unless tasks are
    // pending.
    if (next > end && !director_->hasPendingTasks()) break;
    if (!director_->stepToNextDeadline()) break;
    ++jumps;
  }
  return jumps;
}

void HeadlessHost::tap(const Vec2& location) {
  director_->getEventDispatcher()->dispatchTap(location);
}

}  // namespace engine
