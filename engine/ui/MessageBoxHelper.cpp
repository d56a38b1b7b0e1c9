// MessageBoxHelper: see MessageBoxHelper.h.
#include "engine/ui/MessageBoxHelper.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"

namespace engine {

// Passes text and title to the director's message box, or logs them as "title: text" when there is
// no director or no box.
void showMessageBox(const std::string& text, const std::string& title) {
  Director* director = Director::getInstance();
  MessageBox* box = director ? director->getMessageBox() : nullptr;
  if (!box) {
    log("%s: %s", title.c_str(), text.c_str());
    return;
  }
  box->show(text, title);
}

}  // namespace engine
