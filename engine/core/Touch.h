// Touch: one finger on the screen, in design coordinates (origin bottom left).
// Depends on: Ref, Vec2. Usage: Vec2 p = touch->getLocation();
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

class Touch : public Ref {
 public:
  static Touch* create(int id, const Vec2& location);
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  void moveTo(const Vec2& location);

 private:
  Touch(int id, const Vec2& p) : id_(id), location_(p), previous_(p), start_(p) {}
  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

}  // namespace engine
