// ParticleConfig: see ParticleConfig.h.
#include "engine/ui/ParticleConfig.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>

namespace engine {

namespace {

// The plist's top dictionary as key -> text of the value element (true/false as "1"/"0").
bool readDict(const std::string& xml, std::map<std::string, std::string>* out) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return false;
  pugi::xml_node dict = doc.child("plist").child("dict");
  // A bare dict without the plist wrapper is accepted too. The chained lookup above needs no
  // check, as pugixml returns an empty node when a child is missing.
  if (!dict) dict = doc.child("dict");
  if (!dict) return false;
  // Keys and values are alternating siblings, so each value is the node right after its key. Only
  // direct children are visited, which leaves the keys of a nested dict out.
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    // A last key without a value ends the reading; the pairs before it are kept.
    if (!value) break;
    const std::string kind = value.name();
    if (kind == "true") {
      (*out)[key.text().get()] = "1";
    } else if (kind == "false") {
      (*out)[key.text().get()] = "0";
    } else {
      (*out)[key.text().get()] = value.text().get();
    }
  }
  return true;
}

// A number that is not finite as a float would poison every particle (1e39 is finite only as a
// double); it keeps the default instead.
void number(const std::map<std::string, std::string>& d, const char* key, float* field) {
  auto it = d.find(key);
  if (it == d.end()) return;
  char* end = nullptr;
  const double v = std::strtod(it->second.c_str(), &end);
  // Text with no leading number leaves the field alone, while trailing text is ignored: "abc"
  // keeps the default and "12px" gives 12. The range check precedes the cast because converting a
  // double beyond float's range is undefined.
  if (end == it->second.c_str() || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return;
  *field = static_cast<float>(v);
}

}  // namespace

bool ParticleConfig::parse(const std::string& xml) {
  std::map<std::string, std::string> d;
  // Nothing has been assigned yet, so a failed parse leaves the config as it was.
  if (!readDict(xml, &d)) return false;
  auto text = d.find("textureFileName");
  if (text != d.end()) textureFileName = text->second;
  // number() writes floats, so the count passes through one, seeded with the current value in case
  // the key is missing. The clamp and cast then turn 250000 into 10000, -5 into 0 and 12.9 into
  // 12.
  float maxCount = static_cast<float>(maxParticles);
  number(d, "maxParticles", &maxCount);
  // A damaged count must not reserve millions of particles.
  maxParticles = static_cast<int>(std::clamp(maxCount, 0.0f, 10000.0f));
  // Fields whose key is missing keep their present value, so parsing a second plist into the same
  // config layers it over the first.
  number(d, "duration", &duration);
  number(d, "emissionRate", &emissionRate);
  number(d, "particleLifespan", &lifespan);
  number(d, "particleLifespanVariance", &lifespanVariance);
  number(d, "angle", &angle);
  number(d, "angleVariance", &angleVariance);
  number(d, "speed", &speed);
  number(d, "speedVariance", &speedVariance);
  number(d, "gravityx", &gravity.x);
  number(d, "gravityy", &gravity.y);
  number(d, "sourcePositionVariancex", &sourcePositionVariance.x);
  number(d, "sourcePositionVariancey", &sourcePositionVariance.y);
  number(d, "startParticleSize", &startSize);
  number(d, "startParticleSizeVariance", &startSizeVariance);
  number(d, "finishParticleSize", &finishSize);
  number(d, "startColorRed", &startColor.r);
  number(d, "startColorGreen", &startColor.g);
  number(d, "startColorBlue", &startColor.b);
  number(d, "startColorAlpha", &startColor.a);
  number(d, "finishColorRed", &finishColor.r);
  number(d, "finishColorGreen", &finishColor.g);
  number(d, "finishColorBlue", &finishColor.b);
  number(d, "finishColorAlpha", &finishColor.a);
  auto additive = d.find("blendAdditive");
  // readDict has turned a true element into "1", so that and a plain number 1 both switch blending
  // on; any other value switches it off.
  if (additive != d.end()) blendAdditive = additive->second == "1";
  // number() lets negatives through because gravity, duration and finishSize may use them, so the
  // rate is limited here.
  if (emissionRate < 0) emissionRate = 0;
  return true;
}

}  // namespace engine
