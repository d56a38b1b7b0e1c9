// RegularFile: see RegularFile.h.
#include "host/ludo/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ludo_host {

// Works by gates: the open, the check on the opened descriptor, then the count of bytes read.
// *text is assigned only when all of them pass, so after a refusal it keeps what it held.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return FileRead::CANNOT_OPEN;
  struct stat st;
  // fstat asks about the descriptor, not the path, so the file checked is the one read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FileRead::NOT_REGULAR;
  }
  // The size may change while it is read: the limit holds on what is read, not on st_size.
  std::string out;
  char buf[16384];
  FileRead result = FileRead::OK;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal that interrupts the read is no failure; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = FileRead::CANNOT_READ;
      break;
    }
    if (n == 0) break;
    // Checked before appending: with a limit of 8192, a file of 8192 bytes passes and one of 8193
    // is refused.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      result = FileRead::TOO_LARGE;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (result == FileRead::OK) *text = std::move(out);
  return result;
}

std::string fileReadReason(FileRead result, size_t maxBytes) {
  switch (result) {
    case FileRead::OK:
      return "was read";
    case FileRead::CANNOT_OPEN:
      return "cannot be opened";
    case FileRead::NOT_REGULAR:
      return "is not a regular file";
    case FileRead::TOO_LARGE:
      // Whole units only: 1048576 gives "1 MiB", 8192 "8 KiB", 1536 "1536 bytes".
      return maxBytes % 1024 == 0 && maxBytes >= 1024
                 ? (maxBytes % (1024 * 1024) == 0
                        ? "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB"
                        : "is larger than " + std::to_string(maxBytes / 1024) + " KiB")
                 : "is larger than " + std::to_string(maxBytes) + " bytes";
    case FileRead::CANNOT_READ:
      return "cannot be read";
  }
  return "cannot be read";
}

}  // namespace ludo_host
