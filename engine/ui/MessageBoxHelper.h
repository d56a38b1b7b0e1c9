// MessageBoxHelper: shows a native message box through the director's message-box backend
// (a dialog on the desktop, a recording in tests); logs the text when none is installed.
// Depends on: engine/core (Director, MessageBox). Usage: showMessageBox("No network", "Alert");
#pragma once

#include <string>

namespace engine {

void showMessageBox(const std::string& text, const std::string& title);

}  // namespace engine
