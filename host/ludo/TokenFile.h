// TokenFile: reads the access token of the desktop Facebook login from the file the command
// line names, so the token itself never appears on a command line. The token is never printed:
// the messages name the file only.
// Depends on: nothing. Usage:
//   std::string token, error; if (!readTokenFile(path, &token, &error)) fail(error);
#pragma once

#include <string>

namespace ludo_host {

// The file's text without surrounding blanks and line ends. False with a message for a file
// that cannot be read, is not a regular file (a FIFO is refused without waiting for a writer),
// is larger than 8 KiB, is empty, or holds a control character or blank
// inside the token.
bool readTokenFile(const std::string& path, std::string* token, std::string* error);

}  // namespace ludo_host
