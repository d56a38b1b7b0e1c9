// PngShrink: optipng over the written PNGs, checked pixel for pixel. Depends on libpng, spawn.
#include "tools/assetgen/PngShrink.h"

#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Recompresses the folder's PNGs in place and keeps a result only if it decodes to the same
// pixels. start() decodes a file, copies it to a backup and launches the optimiser on the original
// path; finish() waits for that child, decodes again and copies the backup back unless the pixels
// match. A Job carries the first decode, the backup path and the process id between the two.
// shrinkPngs() starts a whole batch before waiting for any of it, which is what lets the children
// run side by side.
extern char** environ;

namespace assetgen {

namespace {

struct Pixels {
  bool ok = false;
  png_uint_32 width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // A failed decode equals nothing, not even another failed one, so an unreadable result cannot
  // pass as unchanged.
  bool operator==(const Pixels& o) const {
    return ok && o.ok && width == o.width && height == o.height && rgba == o.rgba;
  }
};

// Straight (not premultiplied) RGBA, as the game's decoders hand pictures to the renderer.
Pixels decode(const std::string& path) {
  Pixels p;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format set above: at four bytes a pixel, a 90 x 76 picture takes
  // 27360 bytes.
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  p.ok = png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) != 0;
  p.width = image.width;
  p.height = image.height;
  png_image_free(&image);
  return p;
}

struct Job {
  std::string path;
  std::string backup;
  Pixels before;
  pid_t pid = -1;
};

bool endsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool copyFile(const std::string& from, const std::string& to) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return false;
  }
  char buf[1 << 16];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = ok && std::fwrite(buf, 1, n, out) == n;
  ok = !std::ferror(in) && ok;
  std::fclose(in);
  // Closing flushes the last buffered bytes, so a full disk may show only here; fclose stands
  // first so that it runs even when ok is already false.
  return std::fclose(out) == 0 && ok;
}

bool start(const std::string& program, Job& job) {
  job.before = decode(job.path);
  job.backup = job.path + ".before";
  if (!job.before.ok || !copyFile(job.path, job.backup)) return false;
  // -o2: eight trials of filters and deflate strategies, the smallest kept; -quiet: no report.
  std::vector<std::string> args = {program, "-quiet", "-o2", job.path};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn call
  // returns.
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  return posix_spawnp(&job.pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

bool finish(Job& job) {
  int status = 0;
  const bool ran =
      waitpid(job.pid, &status, 0) == job.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const bool same = ran && decode(job.path) == job.before;
  if (!same) {
    std::fprintf(stderr, "ludo-assetgen: %s %s; the file is kept as it was written\n",
                 job.path.c_str(),
                 ran ? "changed its pixels under the optimiser" : "was not optimised");
    copyFile(job.backup, job.path);
  }
  std::remove(job.backup.c_str());
  return same;
}

}  // namespace

bool shrinkPngs(const std::string& program, const AssetFolder& folder, int jobs) {
  std::vector<Job> all;
  for (const std::string& name : folder.written())
    if (endsWith(name, ".png")) all.push_back(Job{folder.path(name), {}, {}, -1});
  bool ok = true;
  const size_t batch = jobs < 1 ? 1 : static_cast<size_t>(jobs);
  // With 10 files and 4 jobs the batches are 0-3, 4-7 and 8-9.
  for (size_t first = 0; first < all.size(); first += batch) {
    const size_t end = std::min(all.size(), first + batch);
    for (size_t i = first; i < end; ++i) {
      if (!start(program, all[i])) {
        std::fprintf(stderr, "ludo-assetgen: cannot run %s on %s\n", program.c_str(),
                     all[i].path.c_str());
        std::remove(all[i].backup.c_str());
        all[i].pid = -1;
        ok = false;
      }
    }
    // finish() stands left of && so that an earlier failure never skips waiting for a child or
    // removing its backup; a pid of -1 marks a job that did not start.
    for (size_t i = first; i < end; ++i)
      if (all[i].pid > 0) ok = finish(all[i]) && ok;
  }
  return ok;
}

}  // namespace assetgen
