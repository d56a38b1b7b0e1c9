// MessageBox: the platform's native alert with a text and a title.
// Depends on: nothing. Usage: director->getMessageBox()->show("No connection", "Alert");
#pragma once

#include <string>

namespace engine {

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show(const std::string& text, const std::string& title) = 0;
};

}  // namespace engine
