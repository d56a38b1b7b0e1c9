// The director: scenes, the frame step on the virtual clock, parts and backends.
#include "engine/core/Director.h"

#include <algorithm>
#include <map>

#include "engine/core/ActionManager.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HttpClient.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserStore.h"

namespace engine {

namespace {
// Plain pointer with no ownership: the host keeps the installed director alive, and only
// setInstance and the destructor change it.
Director* gDirector = nullptr;

// Stand-ins that answer when the host installed no backend.
class SilentAudio : public AudioEngine {
 public:
  // Each call does nothing, so game code can play music without testing for a backend.
  // isBackgroundMusicPlaying stays false even after a play call, and playEffect gives 0 for its
  // id.
  void preloadBackgroundMusic(const std::string&) override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void stopBackgroundMusic(bool) override {}
  void pauseBackgroundMusic() override {}
  void resumeBackgroundMusic() override {}
  bool isBackgroundMusicPlaying() const override { return false; }
  void setBackgroundMusicVolume(float) override {}
  void preloadEffect(const std::string&) override {}
  unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
  void stopEffect(unsigned) override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void stopAllEffects() override {}
  void unloadEffect(const std::string&) override {}
  void setEffectsVolume(float) override {}
};

// Keeps values in memory only, so they last as long as the process and nothing reaches disk.
class ScratchStore : public UserStore {
 public:
  std::string getStringForKey(const std::string& k, const std::string& d) override {
    auto it = values_.find(k);
    return it == values_.end() ? d : it->second;
  }
  bool setStringForKey(const std::string& k, const std::string& v) override {
    values_[k] = v;
    return true;
  }
  bool hasKey(const std::string& k) override { return values_.count(k) != 0; }
  // True only when the key existed, since map::erase returns the number of entries removed.
  bool deleteValueForKey(const std::string& k) override { return values_.erase(k) != 0; }

 private:
  std::map<std::string, std::string> values_;
};

class LogMessageBox : public MessageBox {
 public:
  void show(const std::string& text, const std::string& title) override {
    log("%s: %s", title.c_str(), text.c_str());
  }
};

SilentAudio gSilentAudio;
LogMessageBox gLogBox;
}  // namespace

// The initialisers rely on the member order in the header: the clock comes before the scheduler
// and action manager that point at it, and the files before the caches that read through them.
// Moving those members would hand out pointers not yet set.
Director::Director()
    : scheduler_(new Scheduler(&clock_)),
      actions_(new ActionManager(&clock_)),
      events_(new EventDispatcher()),
      files_(new FileUtils()),
      textures_(new TextureCache(files_.get())),
      frames_cache_(new SpriteFrameCache(files_.get(), textures_.get())) {}

Director::~Director() {
  // Everything below may free nodes, whose destructors ask the installed director for its
  // parts: stay installed until the end.
  Director* previous = gDirector;
  gDirector = this;
  purge();
  // Restores whichever other director was installed. If it was this one, the pointer becomes null
  // so that getInstance cannot return a destroyed object.
  gDirector = previous == this ? nullptr : previous;
}

// Takes the scene down first, while the scheduler, actions and dispatcher its handlers use still
// exist, then empties those parts and the caches. running_ is cleared before the handlers run, so
// getRunningScene gives null inside them. The pool is drained again after each group because
// letting things go may autorelease more objects.
void Director::purge() {
  if (running_) {
    Scene* s = running_;
    running_ = nullptr;
    s->onExitTransitionDidStart();
    s->onExit();
    s->cleanup();
    s->release();
  }
  AutoreleasePool::drain();
  events_->removeAllEventListeners();
  actions_->removeAllActions();
  scheduler_->unscheduleAll();
  frames_cache_->removeSpriteFrames();
  textures_->removeAllTextures();
  AutoreleasePool::drain();
  if (view_) {
    view_->release();
    view_ = nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.clear();
    tasksQueued_.store(false, std::memory_order_relaxed);
  }
  AutoreleasePool::drain();
}

Director* Director::getInstance() { return gDirector; }
void Director::setInstance(Director* d) { gDirector = d; }

void Director::setOpenGLView(GLView* view) {
  if (view == view_) return;
  // Retains the new view before releasing the old one. The director holds one reference to the
  // view, which purge gives back.
  if (view) view->retain();
  if (view_) view_->release();
  view_ = view;
}

void Director::setDesignResolution(float w, float h, ResolutionPolicy policy) {
  if (!view_) setOpenGLView(GLView::create("view"));
  view_->setDesignResolutionSize(w, h, policy);
}

void Director::setFrameSize(float w, float h) {
  if (!view_) setOpenGLView(GLView::create("view"));
  view_->setFrameSize(w, h);
  // The size the view took: it refuses one that no window can have.
  const Size& frame = view_->getFrameSize();
  // The cast drops any fraction, so a frame width of 750.5 resizes the renderer to 750.
  if (renderer_) renderer_->resize(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(768, 1024); }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }
Size Director::getWinSize() const {
  return view_ ? view_->getDesignResolutionSize() : Size(768, 1024);
}

// Takes the director's own reference to the scene; replaceScene or purge gives it back. running_
// is set before onEnter so that code run there already sees this scene as the running one.
void Director::enterScene(Scene* scene) {
  running_ = scene;
  scene->retain();
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::runWithScene(Scene* scene) {
  if (!scene || ended_) return;
  if (running_) {
    replaceScene(scene);
    return;
  }
  enterScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene || scene == running_ || ended_) return;
  // Keep the new scene alive through the old one's exit handlers.
  scene->retain();
  if (Scene* old = running_) {
    running_ = nullptr;
    // Runs before the exit handlers, while listeners are still registered, so a listener that
    // claimed a touch gets its cancel call.
    events_->cancelAllTouches();
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    // Code of the old scene may still be on the stack (a button callback): free it after the step.
    old->autorelease();
    sceneReplaced_ = true;
  }
  enterScene(scene);
  scene->release();
}

void Director::end() { endPending_ = true; }

// Callable from other threads. The flag is raised under the same lock as the push, so runTasks
// cannot clear it between the two and leave a task unnoticed. An empty function is dropped here,
// as calling one would throw.
void Director::runOnMainThread(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(tasksMutex_);
  tasks_.push_back(std::move(fn));
  tasksQueued_.store(true, std::memory_order_release);
}

bool Director::hasQueuedTasks() const {
  std::lock_guard<std::mutex> lock(tasksMutex_);
  return !tasks_.empty();
}

// Swaps the queue out and runs it with the lock released, so a task may itself call
// runOnMainThread without deadlock. What it queues lands in the emptied list and waits for the
// next step.
void Director::runTasks() {
  if (!tasksQueued_.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    batch.swap(tasks_);
    tasksQueued_.store(false, std::memory_order_relaxed);
  }
  for (auto& fn : batch) fn();
}

Ticks Director::nextDeadline() {
  Ticks a = actions_->nextDeadline(nullptr);
  Ticks t = scheduler_->nextDeadline(nullptr);
  return std::min(a, t);
}

// Moves the clock from deadline to deadline instead of straight to the target. With now 100,
// target 200, a timer due at 120 and an action at 150, the clock reads 120 when the timer fires,
// 150 when the action steps, and 200 at the end. Deadlines are read afresh on each pass, so one
// that a callback adds at or before the target still fires in this step.
void Director::advanceClockTo(Ticks target) {
  for (;;) {
    uint64_t orderA = 0, orderT = 0;
    Ticks a = actions_->nextDeadline(&orderA);
    Ticks t = scheduler_->nextDeadline(&orderT);
    bool actionFirst = a < t || (a == t && orderA < orderT);
    Ticks d = actionFirst ? a : t;
    if (d == kNoDeadline || d > target) break;
    // An overdue deadline fires at the present time; the clock is not turned back for it.
    if (d > clock_.now) clock_.now = d;
    if (actionFirst)
      actions_->stepNext();
    else
      scheduler_->fireNext();
  }
  clock_.now = std::max(clock_.now, target);
  actions_->advanceAll();
}

void Director::stepFrame(double dt) {
  // The stepping_ test makes a step requested from inside a callback do nothing, so steps do not
  // nest.
  if (ended_ || stepping_) return;
  // Tested before animating_, so a pending end is carried out even while the loop is stopped.
  // ended_ is set before purge so that a scene change asked for by an exit handler is ignored, and
  // the view is ended before purge releases it.
  if (endPending_) {
    ended_ = true;
    if (view_) view_->end();
    purge();
    return;
  }
  if (!animating_) return;
  stepTicks(toTicks(dt));
}

void Director::stepTicks(Ticks ticks) {
  stepping_ = true;
  lastDt_ = static_cast<float>(toSeconds(ticks));
  runTasks();
  HttpClient::deliverResponses();
  advanceClockTo(addTicks(clock_.now, ticks));
  scheduler_->runFrameCallbacks(lastDt_);
  if (sceneReplaced_) {
    // Every callback of the step has returned, so nothing of the old scene is on the stack: it
    // goes now, before the new one is drawn, and what only the caches still hold was its alone.
    // The two scenes' pictures are then never in memory at once.
    AutoreleasePool::drain();
    sceneReplaced_ = false;
    if (!keepPictures_) {
      frames_cache_->removeUnusedSpriteFrames();
      textures_->removeUnusedTextures();
    }
  }
  // Skipped once end() has been called, so the last step before shutdown draws nothing.
  if (renderer_ && running_ && !endPending_) {
    renderer_->beginFrame();
    renderer_->render(running_);
    renderer_->endFrame();
  }
  ++frames_;
  stepping_ = false;
  AutoreleasePool::drain();
}

bool Director::stepToNextDeadline() {
  if (ended_ || stepping_ || !animating_) return false;
  // A step of zero seconds runs queued tasks or the pending end without moving the clock on.
  if (endPending_ || hasPendingTasks()) {
    stepFrame(0);
    return true;
  }
  Ticks d = nextDeadline();
  if (d == kNoDeadline) return false;
  // Step by exactly the gap in ticks: no rounding between the clock and the deadline.
  stepTicks(std::max<Ticks>(0, d - clock_.now));
  return true;
}

AudioEngine* Director::getAudio() const { return audio_ ? audio_ : &gSilentAudio; }

UserStore* Director::getUserStore() const {
  if (store_) return store_;
  // One store shared by all directors in the process, so values written through one outlive it.
  static ScratchStore scratch;
  return &scratch;
}

ImageDecoder* Director::getImageDecoder() const { return decoder_; }

MessageBox* Director::getMessageBox() const { return messageBox_ ? messageBox_ : &gLogBox; }

}  // namespace engine
