// ActionManager: the running actions of every node, in the order they were started. The
// director asks for the earliest action event and steps that action to it, then moves every
// action on to the end of the frame. It holds a reference to each action; the node is not
// retained (a node's actions end when the node is cleaned up or destroyed).
// Depends on: Action, VirtualClock. Usage: director->getActionManager()->addAction(a, node, false);
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/VirtualClock.h"

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  explicit ActionManager(VirtualClock* clock);
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  // Starts the action on the node at the current virtual time. `paused`: the node is not in
  // the running scene (its actions wait until it enters).
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  // The node is going away: its actions end and its record goes (another node may later
  // live at the same address).
  void forgetTarget(const Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const { return live_; }

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  // Driving (the director).
  Ticks nextDeadline(uint64_t* order);
  // Steps the action at the head of the queue up to the current time.
  void stepNext();
  // Steps every action up to the current time.
  void advanceAll();

 private:
  struct Element;
  struct Entry {
    Ticks deadline;
    uint64_t order;
    uint64_t generation;
    Element* element;
    bool operator>(const Entry& o) const {
      return deadline != o.deadline ? deadline > o.deadline : order > o.order;
    }
  };
  struct Target {
    bool paused = false;
    std::vector<Element*> elements;  // in start order
  };

  // The node's record, found through the node's own cache when this manager set it.
  Target* findRecord(const Node* target) const;
  Target& recordFor(Node* target);
  void clearCache(const Node* target);
  Element* makeElement();
  void step(Element& e);
  void requeue(Element& e, bool afterEvent);
  void removeElement(Element* e);
  void compactIfWorthIt();
  void compact();
  Element* elementOf(const Action* action) const;
  void push(const Entry& entry);
  void popHead();
  void replaceHead(const Entry& entry);
  bool headIsStepping() const;
  // Whether the frame-end walk must move the action on (it is not just waiting for an event
  // after this frame end).
  bool movesAtFrameEnd(const Element& e) const;
  void enterFrameList(Element& e);
  void dropStandingFromFrameList();

  VirtualClock* clock_;
  // Records are reused: one goes back to the free list only once it has left ordered_, so a
  // record seen in ordered_ or held through a step is never another action's.
  std::vector<std::unique_ptr<Element>> pool_;
  std::vector<Element*> free_;
  // Every record in start order (dead ones until the next compaction).
  std::vector<Element*> ordered_;
  size_t live_ = 0;
  size_t dead_ = 0;
  std::unordered_map<const Node*, Target> targets_;
  int walking_ = 0;  // a step or a walk of ordered_ is under way: compact afterwards
  // The actions the frame-end walk moves on, in start order: every one that may need it (a
  // record that turns out to be waiting leaves after the walk). The others stand still until
  // their next event.
  std::vector<Element*> frameList_;
  size_t framePos_ = 0;  // the walk's place in frameList_ while inFrameWalk_
  // Some record in frameList_ may have stopped moving at frame ends since it was last pruned
  // (it ended, was paused, or waits for its next event): only then is the list pruned. Time
  // alone never stops a record moving, it only brings waiting ones their event.
  bool mayStand_ = false;
  bool inFrameWalk_ = false;
  // The times of the last two frame ends: a waiting action left standing at a frame end takes
  // that time when paused (during a walk, the walk has reached only the actions before its place).
  Ticks lastFrameEnd_ = 0;
  Ticks previousFrameEnd_ = 0;
  // A binary min-heap on (deadline, order).
  std::vector<Entry> queue_;
  // The head of queue_ was found live and nothing has changed since (the director asks for
  // the next deadline several times per step).
  bool headChecked_ = false;
  // The action being stepped by stepNext, whose stale entry may still be the head of queue_:
  // its next event then takes that place instead of a pop and a push.
  Element* stepping_ = nullptr;
  uint64_t steppingGeneration_ = 0;
};

}  // namespace engine
