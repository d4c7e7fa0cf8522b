#include "platform/render/TopDownPainter.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace stk {

namespace {

constexpr float kNone = -std::numeric_limits<float>::infinity();
constexpr int kSamples = 8;
constexpr int kShadowReach = 4;        // pixels
constexpr float kShadowSlope = 0.35f;  // world height a pixel of shadow needs  // along the
                                       // vertical line through a round shape's bounding box

// Whether a point of the unit mesh space lies inside the shape.
bool Inside(ShapeKind kind, glm::vec3 p) {
  switch (kind) {
    case ShapeKind::Box:
    case ShapeKind::Plane:
      return true;  // the bounding slab is the shape
    case ShapeKind::Cylinder:
      return p.x * p.x + p.z * p.z <= 0.25f;
    case ShapeKind::Sphere:
      return glm::dot(p, p) <= 0.25f;
    case ShapeKind::Cone: {
      const float r = 0.5f * (0.5f - p.y);
      return p.x * p.x + p.z * p.z <= r * r;
    }
    case ShapeKind::Capsule: {
      const float dy = p.y - std::clamp(p.y, -0.25f, 0.25f);
      return p.x * p.x + p.z * p.z + 4.0f * dy * dy <= 0.25f;
    }
  }
  return false;
}

// Height of the highest point of the shape on the vertical line through world (x, z), or
// kNone when the line misses it. a: the line's point at world height 0 in mesh space;
// b: its step for one world unit up.
float Top(ShapeKind kind, glm::vec3 a, glm::vec3 b) {
  float t0 = -std::numeric_limits<float>::infinity();
  float t1 = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(b[i]) < 1e-7f) {
      if (std::abs(a[i]) > 0.5f) return kNone;
      continue;
    }
    float lo = (-0.5f - a[i]) / b[i], hi = (0.5f - a[i]) / b[i];
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
  }
  if (!(t0 <= t1) || !std::isfinite(t0) || !std::isfinite(t1)) return kNone;
  if (kind == ShapeKind::Box || kind == ShapeKind::Plane) return t1;
  for (int s = 0; s <= kSamples; ++s) {
    const float t = t1 - (t1 - t0) * static_cast<float>(s) / kSamples;
    if (Inside(kind, a + b * t)) return t;
  }
  return kNone;
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

glm::vec2 TopDownPainter::ToImage(const TopDownArea& area, glm::vec3 world) {
  const glm::vec2 size = glm::max(area.size, glm::vec2(1e-6f));
  const float u = (world.x - area.centre.x) / size.x, v = (world.z - area.centre.y) / size.y;
  return {0.5f + (area.flipX ? -u : u), 0.5f - (area.flipZ ? -v : v)};
}

PixelImage TopDownPainter::Paint(const std::vector<MeshInstance>& meshes, const TopDownArea& area,
                                 int width, int height, glm::vec3 background) {
  if (width < 1 || height < 1 || !(area.size.x > 0) || !(area.size.y > 0)) return PixelImage{};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<float> top(count, kNone);
  std::vector<glm::vec3> colour(count, background);
  // World x of column c's centre: left + (c + 0.5) * px; world z of row r's: far - (r + 0.5) * pz
  // (a turned axis runs the other way: px or pz negative).
  const float sx = area.flipX ? -1.0f : 1.0f, sz = area.flipZ ? -1.0f : 1.0f;
  const float left = area.centre.x - sx * area.size.x * 0.5f;
  const float far = area.centre.y + sz * area.size.y * 0.5f;
  const float px = sx * area.size.x / static_cast<float>(width);
  const float pz = sz * area.size.y / static_cast<float>(height);

  for (const MeshInstance& mesh : meshes) {
    if (mesh.colour.a < 0.99f) continue;
    const glm::mat4& m = mesh.model;
    // The world box round the unit mesh, in pixels.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f,
                             (c & 4) ? 0.5f : -0.5f);
      const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(hi.x) || !std::isfinite(lo.z) ||
        !std::isfinite(hi.z))
      continue;
    const float ca = (lo.x - left) / px, cb = (hi.x - left) / px;
    const float ra = (far - hi.z) / pz, rb = (far - lo.z) / pz;
    const int c0 = std::max(0, static_cast<int>(std::floor(std::min(ca, cb))));
    const int c1 = std::min(width - 1, static_cast<int>(std::floor(std::max(ca, cb))));
    const int r0 = std::max(0, static_cast<int>(std::floor(std::min(ra, rb))));
    const int r1 = std::min(height - 1, static_cast<int>(std::floor(std::max(ra, rb))));
    if (c0 > c1 || r0 > r1) continue;
    const float det = glm::determinant(m);
    if (!(std::abs(det) > 1e-12f)) continue;  // a flat shape seen edge-on covers nothing
    const glm::mat4 inv = glm::inverse(m);
    const glm::vec3 up(inv[1]);
    const glm::vec3 shade(mesh.colour);
    for (int r = r0; r <= r1; ++r) {
      const float wz = far - (static_cast<float>(r) + 0.5f) * pz;
      for (int c = c0; c <= c1; ++c) {
        const float wx = left + (static_cast<float>(c) + 0.5f) * px;
        const glm::vec3 a(inv * glm::vec4(wx, 0.0f, wz, 1.0f));
        const float t = Top(mesh.kind, a, up);
        const std::size_t i = static_cast<std::size_t>(r) * width + c;
        if (t > top[i]) {
          top[i] = t;
          colour[i] = shade;
        }
      }
    }
  }

  PixelImage out(width, height);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const std::size_t i = static_cast<std::size_t>(r) * width + c;
      float light = 1.0f;
      if (top[i] != kNone && r > 0 && c > 0) {
        const float nw = top[i - static_cast<std::size_t>(width) - 1];
        if (nw != kNone) {
          const float step = top[i] - nw;
          // Ground rising towards the light's far side faces it and brightens; ground under
          // a higher neighbour lies in its shade. A tall jump draws a rim.
          light += std::clamp(step * 0.5f, -0.3f, 0.2f);
          if (std::abs(step) > 0.6f) light *= 0.7f;
        }
        // A shadow falls to the south-east of whatever stands taller than the ground here.
        for (int k = 1; k <= kShadowReach && k <= r && k <= c; ++k) {
          const float caster = top[i - static_cast<std::size_t>(k) * (width + 1)];
          if (caster != kNone && caster - top[i] > static_cast<float>(k) * kShadowSlope) {
            light *= 0.72f;
            break;
          }
        }
      }
      const glm::vec3 v = colour[i] * light;
      out.Set(c, r, {Byte(v.r), Byte(v.g), Byte(v.b), 255});
    }
  }
  return out;
}

}  // namespace stk
