// Place: puts the node at a point.
// Depends on: ActionInstant, Node. Usage: Sequence::create({Place::create(p), Show::create()})
#pragma once

#include "engine/core/ActionInstant.h"
#include "engine/core/Vec2.h"

namespace engine {

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);

 protected:
  void execute() override;

 private:
  explicit Place(const Vec2& p) : position_(p) {}
  Vec2 position_;
};

}  // namespace engine
