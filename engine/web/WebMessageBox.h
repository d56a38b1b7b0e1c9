// WebMessageBox: the browser's own alert dialog, with the title above the text; the text also
// goes to the log.
// Depends on: engine/core (MessageBox), emscripten. Usage: director->setMessageBox(&box);
#pragma once

#include "engine/core/MessageBox.h"

namespace engine {
namespace web {

class WebMessageBox : public MessageBox {
 public:
  void show(const std::string& text, const std::string& title) override;
};

}  // namespace web
}  // namespace engine
