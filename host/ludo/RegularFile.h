// RegularFile: reads a file named on the command line whole, but only a regular file and only
// up to a limit, so that a device (/dev/zero), a FIFO nobody writes to or a folder is refused at
// once instead of filling the memory or blocking the game before its window opens.
// Depends on: POSIX. Usage:
//   std::string text; if (readRegularFile(path, 1 << 20, &text) != FileRead::OK) refuse();
#pragma once

#include <cstddef>
#include <string>

namespace ludo_host {

enum class FileRead { OK, CANNOT_OPEN, NOT_REGULAR, TOO_LARGE, CANNOT_READ };

// The whole file into *text when it is a regular file of at most maxBytes. Opening never
// blocks (a FIFO is opened without waiting for a writer, then refused).
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* text);

// A few words for a refusal other than OK: "is not a regular file", ...
std::string fileReadReason(FileRead result, size_t maxBytes);

}  // namespace ludo_host
