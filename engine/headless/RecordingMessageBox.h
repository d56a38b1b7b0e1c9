// RecordingMessageBox: remembers every alert instead of showing it.
// Depends on: MessageBox. Usage: EXPECT_EQ(box.shown().back().title, "Alert");
#pragma once

#include <string>
#include <vector>

#include "engine/core/MessageBox.h"

namespace engine {

class RecordingMessageBox : public MessageBox {
 public:
  struct Shown {
    std::string text;
    std::string title;
  };
  void show(const std::string& text, const std::string& title) override {
    shown_.push_back(Shown{text, title});
  }
  const std::vector<Shown>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  std::vector<Shown> shown_;
};

}  // namespace engine
