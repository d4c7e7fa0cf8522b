/*
 * Evaluates piecewise cubic Hermite curves and converts them from and to JSON. Keys stay sorted by
 * time, through Sort in the constructor and the insertion point in AddKey, because the binary
 * search in Evaluate depends on it. Read takes pairs and key objects, goes through all keys even
 * after an error, fills tangents that were not given from SmoothTangent, and replaces the curve
 * only if every key was good. Write puts out both tangents of each key, so they need not be
 * derived again on reading.
 */
#include "platform/media/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace stk {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::Sort() {
  // Stable, so keys at the same time keep their given order; the last of them supplies the value
  // from that time on.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at one time have no slope, and 0 avoids the division. From (0, 0) to (2, 10) the
  // slope is 5.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

// The slope of the line between a key's two neighbours, where an end key stands in for its missing
// neighbour. Needs keys in time order. For (0, 0), (1, 2), (3, 3) the middle key gets (3 - 0) / (3
// - 0) = 1 and the first (2 - 0) / (1 - 0) = 2.
float AnimationCurve::SmoothTangent(const std::vector<Keyframe>& keys, std::size_t i) {
  if (keys.size() < 2) return 0;
  std::size_t a = i == 0 ? 0 : i - 1;
  std::size_t b = i + 1 >= keys.size() ? keys.size() - 1 : i + 1;
  float dt = keys[b].time - keys[a].time;
  return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
}

AnimationCurve AnimationCurve::Smooth(std::vector<Keyframe> points) {
  AnimationCurve curve(std::move(points));
  for (std::size_t i = 0; i < curve.keys_.size(); ++i) {
    float slope = SmoothTangent(curve.keys_, i);
    // Changing tangents during the loop is harmless, as SmoothTangent reads only times and values.
    curve.keys_[i].inTangent = curve.keys_[i].outTangent = slope;
  }
  return curve;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  // A key at a time already present goes after the existing ones, as the stable sort would put it.
  // Tangents of the neighbours are not recalculated.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  // NaN would fail both range checks below and send upper_bound to end(), which must not be
  // dereferenced.
  if (std::isnan(t)) t = keys_.front().time;
  if (t <= keys_.front().time) return keys_.front().value;
  // Besides holding the end values, these two exits ensure that the search below finds a key with
  // another before it.
  if (t >= keys_.back().time) return keys_.back().value;
  // First key after t; the segment is [k0, k1).
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (!(dt > 0)) return k1.value;
  // An infinite slope on either side makes the segment a step that holds k0's value until t
  // reaches k1.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // h00 and h01 weight the values, h10 and h11 the slopes, which are multiplied by dt because s
  // runs from 0 to 1. From (0, 0) to (2, 10) with flat tangents, t = 0.5 gives s = 0.25, h01 =
  // 0.15625 and the result 1.5625.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

namespace {

std::optional<float> Number(const json& j) {
  if (!j.is_number()) return std::nullopt;
  double d = j.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return static_cast<float>(d);
}

// A slope may also be written "inf" (or "-inf") for a stepped key.
std::optional<float> Slope(const json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "inf" || s == "Infinity") return INFINITY;
    if (s == "-inf" || s == "-Infinity") return -INFINITY;
    return std::nullopt;
  }
  return Number(j);
}

// The flags record which tangents the data gave, since the numbers alone cannot show whether one
// was left out.
struct ReadKey {
  Keyframe key;
  bool hasIn = false;
  bool hasOut = false;
};

bool ReadPair(const json& j, ReadKey& out, ReadContext& ctx) {
  // The size is tested first because indexing a const JSON array past its end is undefined.
  auto t = j.size() == 2 ? Number(j[0]) : std::nullopt;
  auto v = j.size() == 2 ? Number(j[1]) : std::nullopt;
  if (!t || !v) {
    ctx.Error("expected a key [time, value], found " + Describe(j));
    return false;
  }
  out.key.time = *t;
  out.key.value = *v;
  return true;
}

bool ReadObject(const json& j, ReadKey& out, ReadContext& ctx) {
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    ReadPath p(ctx, it.key());
    const std::string& name = it.key();
    if (name == "time" || name == "value") {
      auto n = Number(it.value());
      if (!n) {
        ctx.Error("expected a number, found " + Describe(it.value()));
        ok = false;
      } else {
        (name == "time" ? out.key.time : out.key.value) = *n;
      }
    } else if (name == "inTangent" || name == "outTangent") {
      auto s = Slope(it.value());
      if (!s) {
        ctx.Error("expected a number, found " + Describe(it.value()));
        ok = false;
      } else if (name == "inTangent") {
        out.key.inTangent = *s;
        out.hasIn = true;
      } else {
        out.key.outTangent = *s;
        out.hasOut = true;
      }
    } else {
      ctx.Error("\"" + name +
                "\" is not a field of a curve key (time, value, inTangent, outTangent)");
      ok = false;
    }
  }
  if (!j.contains("time") || !j.contains("value")) {
    ctx.Error("a curve key needs \"time\" and \"value\"");
    ok = false;
  }
  return ok;
}

json SlopeJson(float s) {
  // JSON has no infinite number, so a stepped slope is written as a string that Slope accepts.
  if (std::isfinite(s)) return s;
  return s > 0 ? "inf" : "-inf";
}

}  // namespace

void Codec<AnimationCurve>::Read(const json& j, AnimationCurve& v, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a curve: an array of [time, value] keys or key objects, found " +
              Describe(j));
    return;
  }
  std::vector<ReadKey> read;
  bool ok = true;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ReadPath p(ctx, i);
    ReadKey k;
    if (j[i].is_array()) {
      // The call stands left of && so that it still runs, and reports, after an earlier key has
      // failed.
      ok = ReadPair(j[i], k, ctx) && ok;
    } else if (j[i].is_object()) {
      ok = ReadObject(j[i], k, ctx) && ok;
    } else {
      ctx.Error("expected a key [time, value] or a key object, found " + Describe(j[i]));
      ok = false;
    }
    read.push_back(k);
  }
  if (!ok) return;
  // Sorted while each key still carries its flags, because the loop below pairs keys[i] with
  // read[i] and SmoothTangent needs time order. The constructor's own stable sort then changes
  // nothing.
  std::stable_sort(read.begin(), read.end(),
                   [](const ReadKey& a, const ReadKey& b) { return a.key.time < b.key.time; });
  std::vector<Keyframe> keys;
  for (const ReadKey& k : read) keys.push_back(k.key);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    float smooth = AnimationCurve::SmoothTangent(keys, i);
    if (!read[i].hasIn) keys[i].inTangent = smooth;
    if (!read[i].hasOut) keys[i].outTangent = smooth;
  }
  v = AnimationCurve(std::move(keys));
}

json Codec<AnimationCurve>::Write(const AnimationCurve& v, WriteContext&) {
  json out = json::array();
  for (const Keyframe& k : v.Keys()) {
    out.push_back({{"time", k.time},
                   {"value", k.value},
                   {"inTangent", SlopeJson(k.inTangent)},
                   {"outTangent", SlopeJson(k.outTangent)}});
  }
  return out;
}

}  // namespace stk
