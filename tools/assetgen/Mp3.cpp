// Mp3: LAME encoding.
#include "tools/assetgen/Mp3.h"

#include <lame/lame.h>

#include "tools/assetgen/Synth.h"

namespace assetgen {

// Sets up a mono encoder, encodes all samples and the flushed remainder into one buffer, then
// overwrites the first frame with the finished Info frame. A failure at any step after lame_init
// closes the encoder and returns an empty string.
std::string encodeMp3(const std::vector<float>& samples, int kbps) {
  lame_global_flags* gf = lame_init();
  if (gf == nullptr) return {};
  lame_set_num_channels(gf, 1);
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, kbps);
  lame_set_quality(gf, 5);
  // The first frame carries the encoder delay and padding, so players that honour it loop
  // the music without a gap.
  lame_set_bWriteVbrTag(gf, 1);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    return {};
  }
  const int n = static_cast<int>(samples.size());
  // LAME's worst case is 1.25 bytes per sample plus 7200; the second 7200 leaves room for the
  // flush. 44100 samples reserve 69525 bytes.
  std::string out(static_cast<size_t>(1.25 * n + 7200 + 7200), '\0');
  auto* buf = reinterpret_cast<unsigned char*>(&out[0]);
  int written = 0;
  if (n > 0) {
    written = lame_encode_buffer_ieee_float(gf, samples.data(), samples.data(), n, buf,
                                            static_cast<int>(out.size()));
  }
  if (written < 0) {
    lame_close(gf);
    return {};
  }
  const int tail = lame_encode_flush(gf, buf + written, static_cast<int>(out.size()) - written);
  if (tail < 0) {
    lame_close(gf);
    return {};
  }
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
  unsigned char tag[2880];
  // The frame's totals are known only after the flush, and it must be fetched before the encoder
  // is closed.
  const size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
  lame_close(gf);
  if (tagSize == 0 || tagSize > out.size()) return {};
  out.replace(0, tagSize, reinterpret_cast<const char*>(tag), tagSize);
  return out;
}

}  // namespace assetgen
