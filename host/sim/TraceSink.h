// TraceSink: where the trace lines of a run go (a file, or memory for tests).
//
// Depends on nothing. Usage: `MemoryTraceSink sink; ... sink.lines[0]`
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ludo {
namespace sim {

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // One whole line, newline included.
  virtual void write(const std::string& line) = 0;
};

// Keeps every line (tests, the equivalence check).
class MemoryTraceSink : public TraceSink {
 public:
  void write(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

// Appends to an open file; remembers a failed write so the run can report it.
class FileTraceSink : public TraceSink {
 public:
  explicit FileTraceSink(std::FILE* file) : file_(file) {}
  void write(const std::string& line) override {
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

}  // namespace sim
}  // namespace ludo
