// Director: runs the game: the running scene, the virtual clock and the frame step, and the
// parts every node uses (scheduler, action manager, event dispatcher, caches, files) and the
// backends the host installed (renderer, audio, user store, image decoder, message box, text
// measurer). The host creates one, installs it with setInstance and feeds it frame steps;
// tests step fixed frames or jump straight to the next timer or action deadline.
// Timers and actions fire at their exact virtual deadline, in deadline order (ties in the order
// they were scheduled), even when one step spans several deadlines.
// Depends on: everything in core. Usage: Director::getInstance()->replaceScene(scene);
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/GLView.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/core/VirtualClock.h"

namespace engine {

class ActionManager;
class AudioEngine;
class EventDispatcher;
class FileUtils;
class ImageDecoder;
class MessageBox;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextMeasurer;
class TextureCache;
class UserStore;

class Director {
 public:
  Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  // Ends the running scene and releases everything the director holds.
  ~Director();

  // The director the host installed (null when none).
  static Director* getInstance();
  // Installs (or with null, removes) the director; the caller keeps ownership.
  static void setInstance(Director* director);

  // View and resolution.
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_; }
  // Makes a windowless view first when there is none.
  void setDesignResolution(float width, float height, ResolutionPolicy policy);
  void setFrameSize(float width, float height);
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Size getWinSize() const;
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  void setContentScaleFactor(float f) { contentScale_ = f; }
  float getContentScaleFactor() const { return contentScale_; }

  // Scenes. replaceScene is immediate: the old scene leaves (its timers, actions and listeners
  // end) and the new one enters before the call returns; the old one is freed after the step.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_; }
  // By default a scene change lets go of the pictures and sprite frames only the old scene
  // used, so a screen's pictures leave memory with it. A host that builds the same screen over
  // and over without drawing it (the match simulation) keeps them: each build finds them
  // loaded instead of reading their files again.
  void setKeepsPicturesBetweenScenes(bool keep) { keepPictures_ = keep; }

  // Frame loop. end() takes effect at the next step: the scene leaves and the view closes.
  void end();
  bool isEnded() const { return ended_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // One frame of dt seconds (nothing while the loop is stopped or after end).
  void stepFrame(double dt);
  // Jumps to the earliest pending timer or action deadline (or runs queued main-thread tasks);
  // false when nothing is pending or the loop is stopped.
  bool stepToNextDeadline();
  // Steps until the virtual clock has moved `seconds` on, stopping at every deadline on the way.
  void advanceBy(double seconds) { stepFrame(seconds); }
  double getTotalTime() const { return toSeconds(clock_.now); }
  Ticks getTicks() const { return clock_.now; }
  uint64_t getFrameCount() const { return frames_; }
  float getDeltaTime() const { return lastDt_; }
  // Earliest deadline of a timer or action that will fire (kNoDeadline when none).
  Ticks nextDeadline();

  // Thread-safe: the function runs on the main thread at the start of the next frame step
  // (HTTP responses that have arrived are delivered right after these tasks).
  void runOnMainThread(std::function<void()> fn);
  bool hasPendingTasks() const {
    return tasksQueued_.load(std::memory_order_acquire) && hasQueuedTasks();
  }

  // Parts.
  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actions_.get(); }
  EventDispatcher* getEventDispatcher() const { return events_.get(); }
  TextureCache* getTextureCache() const { return textures_.get(); }
  SpriteFrameCache* getSpriteFrameCache() const { return frames_cache_.get(); }
  FileUtils* getFileUtils() const { return files_.get(); }

  // Backends (not owned; the host keeps them alive while installed). Getters never return null:
  // without a backend a silent stand-in answers.
  void setRenderer(Renderer* r) { renderer_ = r; }
  Renderer* getRenderer() const { return renderer_; }  // may be null: nothing is drawn
  void setAudio(AudioEngine* a) { audio_ = a; }
  AudioEngine* getAudio() const;
  void setUserStore(UserStore* s) { store_ = s; }
  UserStore* getUserStore() const;
  void setImageDecoder(ImageDecoder* d) { decoder_ = d; }
  ImageDecoder* getImageDecoder() const;  // may be null: no picture decodes
  void setMessageBox(MessageBox* m) { messageBox_ = m; }
  MessageBox* getMessageBox() const;
  void setTextMeasurer(TextMeasurer* m) { measurer_ = m; }
  TextMeasurer* getTextMeasurer() const { return measurer_; }  // may be null: labels estimate

 private:
  void stepTicks(Ticks ticks);
  void advanceClockTo(Ticks target);
  void runTasks();
  bool hasQueuedTasks() const;
  void purge();
  void enterScene(Scene* scene);

  VirtualClock clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<EventDispatcher> events_;
  std::unique_ptr<FileUtils> files_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SpriteFrameCache> frames_cache_;

  GLView* view_ = nullptr;
  Scene* running_ = nullptr;
  double interval_ = 1.0 / 60.0;
  bool displayStats_ = false;
  float contentScale_ = 1.0f;
  bool animating_ = true;
  bool endPending_ = false;
  bool ended_ = false;
  bool stepping_ = false;
  // A scene was replaced during this step: the caches let go of its pictures after the step.
  bool sceneReplaced_ = false;
  bool keepPictures_ = false;
  uint64_t frames_ = 0;
  float lastDt_ = 0;

  Renderer* renderer_ = nullptr;
  AudioEngine* audio_ = nullptr;
  UserStore* store_ = nullptr;
  ImageDecoder* decoder_ = nullptr;
  MessageBox* messageBox_ = nullptr;
  TextMeasurer* measurer_ = nullptr;

  mutable std::mutex tasksMutex_;
  std::vector<std::function<void()>> tasks_;
  // Whether tasks_ may hold something: a frame with nothing queued skips the lock.
  std::atomic<bool> tasksQueued_{false};
};

}  // namespace engine
