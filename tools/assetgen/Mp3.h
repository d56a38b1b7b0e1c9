// Mp3: encodes mono 44.1 kHz samples to MP3 bytes with LAME (constant bit rate, with the
// encoder's Info frame first).
//
// Depends on LAME. Usage: `std::string bytes = encodeMp3(sound.samples(), 96);`
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The MP3 stream, or an empty string when the encoder fails.
std::string encodeMp3(const std::vector<float>& samples, int kbps);

}  // namespace assetgen
