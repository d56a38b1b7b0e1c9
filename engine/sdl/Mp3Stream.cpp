// Mp3Stream: see Mp3Stream.h.
#include "engine/sdl/Mp3Stream.h"

#include <mpg123.h>

#include <cstdio>

namespace engine {
namespace sdl {

namespace {
constexpr size_t kDecodeBytes = 8192;  // decoded in pieces of this size
}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::open(const std::string& path, int rate, int channels,
                                           std::string* error) {
  static const bool ready = mpg123_init() == MPG123_OK;  // needed by libmpg123 before 1.27
  int code = MPG123_OK;
  mpg123_handle* decoder = ready ? mpg123_new(nullptr, &code) : nullptr;
  if (!decoder) {
    *error = ready ? mpg123_plain_strerror(code) : "the MP3 decoder does not start";
    return nullptr;
  }
  std::unique_ptr<Mp3Stream> stream(new Mp3Stream());
  stream->decoder_ = decoder;
  stream->rate_ = rate;
  stream->channels_ = channels;
  // Quiet: a damaged file is reported through `error` and the game's log, not on stderr.
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // 16-bit samples at the file's own rate and channels; SDL converts them for the device.
  mpg123_format_none(decoder);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  int encoding = 0;
  if (mpg123_open(decoder, path.c_str()) != MPG123_OK ||
      mpg123_getformat(decoder, &stream->sourceRate_, &stream->sourceChannels_, &encoding) !=
          MPG123_OK) {
    *error = mpg123_strerror(decoder);
    return nullptr;
  }
  if (!stream->makeConverter()) {
    *error = SDL_GetError();
    return nullptr;
  }
  return stream;
}

Mp3Stream::~Mp3Stream() {
  if (converter_) SDL_FreeAudioStream(converter_);
  if (decoder_) {
    mpg123_close(decoder_);
    mpg123_delete(decoder_);
  }
}

bool Mp3Stream::makeConverter() {
  if (converter_) SDL_FreeAudioStream(converter_);
  converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sourceChannels_),
                                  static_cast<int>(sourceRate_), AUDIO_S16SYS,
                                  static_cast<Uint8>(channels_), rate_);
  return converter_ != nullptr;
}

int Mp3Stream::read(Uint8* out, int bytes) {
  int filled = 0;
  int idle = 0;  // decoder calls in a row that gave nothing
  unsigned char piece[kDecodeBytes];
  while (filled < bytes) {
    const int got = SDL_AudioStreamGet(converter_, out + filled, bytes - filled);
    if (got < 0) break;
    filled += got;
    if (filled >= bytes) break;
    if (got == 0 && ended_) break;  // the converter's tail is out too
    if (ended_) continue;
    size_t done = 0;
    const int code = mpg123_read(decoder_, piece, sizeof piece, &done);
    if (done > 0) {
      idle = 0;
      decodedSinceStart_ = true;
      if (SDL_AudioStreamPut(converter_, piece, static_cast<int>(done)) != 0) ended_ = true;
    } else if (++idle > 64) {
      ended_ = true;
    }
    if (code == MPG123_NEW_FORMAT) {
      // A file whose format changes midway goes on only while the change needs no new
      // converter (its samples so far would be lost in a new one).
      long newRate = 0;
      int newChannels = 0, encoding = 0;
      mpg123_getformat(decoder_, &newRate, &newChannels, &encoding);
      if (newRate != sourceRate_ || newChannels != sourceChannels_) ended_ = true;
    } else if (code == MPG123_DONE && loop_ && decodedSinceStart_) {
      // Round again through the same converter, so the seam is resampled like any frame.
      decodedSinceStart_ = false;
      if (mpg123_seek(decoder_, 0, SEEK_SET) < 0) ended_ = true;
    } else if (code != MPG123_OK) {
      ended_ = true;  // the end, or a part that cannot be decoded: what came before plays
    }
    if (ended_) SDL_AudioStreamFlush(converter_);
  }
  return filled;
}

bool Mp3Stream::rewind() {
  SDL_AudioStreamClear(converter_);
  ended_ = false;
  decodedSinceStart_ = false;
  if (mpg123_seek(decoder_, 0, SEEK_SET) < 0) {
    ended_ = true;
    return false;
  }
  return true;
}

std::vector<int16_t> Mp3Stream::readAll() {
  std::vector<int16_t> samples;
  int16_t piece[kDecodeBytes / 2];
  for (;;) {
    const int got = read(reinterpret_cast<Uint8*>(piece), sizeof piece);
    samples.insert(samples.end(), piece, piece + got / 2);
    if (got < static_cast<int>(sizeof piece)) break;
  }
  return samples;
}

}  // namespace sdl
}  // namespace engine
