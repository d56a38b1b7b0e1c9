// EventDispatcher: delivers keys and touches to listeners. Scene-graph listeners are called
// top-most node first (the reverse of drawing order) and only while their node is in the
// running scene; fixed-priority listeners below 0 come before them, above 0 after. Touches go
// first to one-by-one listeners (menus claim touches that begin on their items), then the
// touches nobody claimed go to the all-at-once listeners.
// Depends on: EventListener, Touch, Node. Usage: dispatcher->dispatchTouches(TouchPhase::BEGAN,
// {{0, p}});
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Vec2.h"

namespace engine {

class EventListener;
class Node;
class Touch;

struct TouchPoint {
  int id = 0;
  Vec2 location;  // design coordinates
};

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Not 0: below 0 before the scene-graph listeners, above 0 after.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* node);
  void resumeEventListenersForTarget(Node* node);
  size_t listenerCount() const { return listeners_.size(); }

  // Input from the host.
  void dispatchKey(KeyCode code);  // a key release (the game reacts on release)
  void dispatchKeyPressed(KeyCode code);
  void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
  // A touch that begins and ends at one point.
  void dispatchTap(const Vec2& location, int id = 0);
  // Ends every touch still down as cancelled (the window lost focus, the scene changed).
  void cancelAllTouches();

 private:
  std::vector<EventListener*> ordered(int kindMask);
  void dispatchKeyEvent(KeyCode code, bool pressed);

  std::vector<EventListener*> listeners_;
  std::map<int, Touch*> touches_;            // by id, while down
  std::map<int, EventListener*> claimedBy_;  // touch id -> one-by-one listener
  std::set<int> swallowed_;  // touch ids hidden from all-at-once listeners until they end, even
                             // when their claimer goes away mid-touch
};

}  // namespace engine
