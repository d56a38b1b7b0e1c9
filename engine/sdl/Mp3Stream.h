// Mp3Stream: one MP3 file decoded by libmpg123 and converted by SDL's audio stream into the
// sound device's format (16-bit samples, the device's rate and channels), read in pieces. The
// music is read this way while it plays; an effect is read whole once (readAll).
// Depends on: libmpg123, SDL2 (SDL_AudioStream). Usage:
//   std::string why; auto s = Mp3Stream::open(path, 44100, 2, &why); s->read(buffer, bytes);
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct mpg123_handle_struct;

namespace engine {
namespace sdl {

class Mp3Stream {
 public:
  // Null, with the reason in `error`, when the file cannot be opened or holds no MPEG frame.
  static std::unique_ptr<Mp3Stream> open(const std::string& path, int rate, int channels,
                                         std::string* error);
  ~Mp3Stream();
  Mp3Stream(const Mp3Stream&) = delete;
  Mp3Stream& operator=(const Mp3Stream&) = delete;

  // Fills up to `bytes` of `out` and returns how many it filled: fewer only at the end of the
  // file (never, while it loops), or where the rest can no longer be decoded.
  int read(Uint8* out, int bytes);
  // Back to the first frame; false when the file cannot be read again.
  bool rewind();
  // While on, the end of the file leads straight back to its start (a file that gives no
  // sample in a whole round ends all the same).
  void setLoop(bool loop) { loop_ = loop; }
  // The rest of the file as samples (frames times channels).
  std::vector<int16_t> readAll();

 private:
  Mp3Stream() = default;
  bool makeConverter();

  mpg123_handle_struct* decoder_ = nullptr;
  SDL_AudioStream* converter_ = nullptr;
  long sourceRate_ = 0;
  int sourceChannels_ = 0;
  int rate_ = 0;
  int channels_ = 0;
  bool ended_ = false;
  bool loop_ = false;
  bool decodedSinceStart_ = false;
};

}  // namespace sdl
}  // namespace engine
