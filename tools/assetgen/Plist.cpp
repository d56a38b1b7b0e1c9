// Plist: XML property-list writer.
#include "tools/assetgen/Plist.h"

#include <cstdio>

namespace assetgen {

// Appends the document to one string: the constructor opens the root dict, value calls add an
// indented key and its value, and text supplies the closing tags. depth_ counts the open dicts,
// with the root as 1, and gives two spaces of indent per level.
std::string xmlEscape(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') {
      r += "&amp;";
    } else if (c == '<') {
      r += "&lt;";
    } else if (c == '>') {
      r += "&gt;";
    } else {
      r += c;
    }
  }
  return r;
}

Plist::Plist() {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
}

void Plist::key(const std::string& k) {
  out_.append(static_cast<size_t>(depth_) * 2, ' ');
  out_ += "<key>" + xmlEscape(k) + "</key>";
}

void Plist::open(const std::string& k) {
  key(k);
  out_ += "\n";
  out_.append(static_cast<size_t>(depth_) * 2, ' ');
  out_ += "<dict>\n";
  ++depth_;
}

void Plist::close() {
  // The root dict is ended by text alone, so a surplus close does nothing.
  if (depth_ <= 1) return;
  --depth_;
  out_.append(static_cast<size_t>(depth_) * 2, ' ');
  out_ += "</dict>\n";
}

void Plist::string(const std::string& k, const std::string& value) {
  key(k);
  out_ += "<string>" + xmlEscape(value) + "</string>\n";
}

void Plist::integer(const std::string& k, long value) {
  key(k);
  out_ += "<integer>" + std::to_string(value) + "</integer>\n";
}

void Plist::real(const std::string& k, double value) {
  char buf[64];
  // Keeps six significant digits: 0.1234567 is written as 0.123457.
  std::snprintf(buf, sizeof buf, "%.6g", value);
  key(k);
  out_ += std::string("<real>") + buf + "</real>\n";
}

void Plist::boolean(const std::string& k, bool value) {
  key(k);
  out_ += value ? "<true/>\n" : "<false/>\n";
}

std::string Plist::text() {
  while (depth_ > 1) close();
  // The final tags go into the returned copy only, so calling text again gives the same document.
  return out_ + "</dict>\n</plist>\n";
}

}  // namespace assetgen
