/*
 * Paints every icon in code into one square RGBA image and answers lookups from sprite id to name
 * or texture rectangle. The constructor runs PaintAll once, which gives each Sprite value its own
 * cell and calls the matching Paint function on it. Those functions combine distance functions:
 * min joins shapes, max intersects them, and max with a negated shape cuts a hole. IconPainter
 * turns the distances into antialiased pixels and blends them over what the cell already holds, so
 * the order of fills decides what lies on top. The name table, the painter table and the Sprite
 * enum share one order and must change together.
 */
#include "platform/render/SpriteAtlas.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace stk {

namespace {

// Indexed directly by sprite id, so the order must follow the enum. A surplus name fails to
// compile, but a shortfall compiles and leaves empty names at the end.
constexpr std::array<std::string_view, static_cast<int>(Sprite::Count)> kNames = {
    "Food",  "Wood",  "Iron",   "Hunger",  "Sleep",  "Hand",     "Frame", "Circle",
    "Arrow", "Lock",  "Ring",   "Citizen", "Clock",  "Check",    "Cross", "Star",
    "Heart", "Gear",  "Hammer", "Music",   "Sound",  "Panel",    "Wheat", "Saw",
    "Pick",  "Bread", "Bow",    "Anvil",   "Stakes", "TownHall", "Phone", "Zombie"};

using glm::vec2;
using glm::vec3;
using Shape = std::function<float(vec2)>;  // signed distance in design units, < 0 inside

// Icons are designed on a 64-unit square (y down) and painted antialiased from distance
// functions, so they stay smooth at any cell size.
class IconPainter {
 public:
  // Cells run left to right, then down. With 8 columns of 128 pixels, cell 10 is column 2, row 1
  // and starts at pixel (256, 128). The painter keeps a reference to the image, so the image must
  // outlive it.
  IconPainter(PixelImage& image, int cell)
      : image_(image),
        x0_((cell % SpriteAtlas::kColumns) * SpriteAtlas::kCellSize),
        y0_((cell / SpriteAtlas::kColumns) * SpriteAtlas::kCellSize) {}

  // Visits every pixel of the cell and no pixel outside it, so a shape that runs past the 64-unit
  // square is clipped there and cannot mark a neighbouring icon.
  void Fill(const Shape& shape, vec3 colour, float alpha = 1.0f) {
    const float unitsPerPixel = 64.0f / SpriteAtlas::kCellSize;
    for (int row = 0; row < SpriteAtlas::kCellSize; ++row) {
      for (int col = 0; col < SpriteAtlas::kCellSize; ++col) {
        // Samples at pixel centres. A pixel is half a design unit wide, so the first column
        // samples x = 0.25 and the last x = 63.75.
        const vec2 p((col + 0.5f) * unitsPerPixel, (row + 0.5f) * unitsPerPixel);
        // Turns the distance into pixels and fades over one pixel across the edge. On the edge
        // coverage is 0.5, half a pixel inside it reaches 1, and 0.125 units outside (a quarter
        // pixel) gives 0.25.
        const float coverage = std::clamp(0.5f - shape(p) / unitsPerPixel, 0.0f, 1.0f);
        if (coverage > 0) Blend(x0_ + col, y0_ + row, colour, coverage * alpha);
      }
    }
  }

  // The same shape grown by `width`, in a dark outline colour, then the shape itself.
  void FillOutlined(const Shape& shape, vec3 colour, float width = 2.5f) {
    // Subtracting from a distance moves the edge outwards. The dark copy has to go first, because
    // the second fill covers all of it but the rim. The default 2.5 units make a rim 5 pixels
    // wide.
    Fill([&](vec2 p) { return shape(p) - width; }, vec3(0.12f, 0.1f, 0.1f));
    Fill(shape, colour);
  }

 private:
  // Source-over blending with straight alpha: the stored colour is not multiplied by its alpha, so
  // it has to be weighted on the way in and divided out again.
  void Blend(int x, int y, vec3 colour, float a) {
    const std::size_t i = (static_cast<std::size_t>(y) * image_.width + x) * 4;
    // Read before the colour loop and written only after it, since all three channels need the old
    // alpha.
    const float dstA = image_.rgba[i + 3] / 255.0f;
    const float outA = a + dstA * (1 - a);
    for (int c = 0; c < 3; ++c) {
      const float dst = image_.rgba[i + c] / 255.0f;
      // Dividing by the resulting alpha keeps soft edges from darkening. White at 0.5 over a pixel
      // of alpha 0 gives 0.5 / 0.5 = 1, so it is stored as 255 with alpha 128. The lower bound
      // avoids dividing by zero.
      const float out = (colour[c] * a + dst * dstA * (1 - a)) / std::max(outA, 1e-6f);
      image_.rgba[i + c] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
    }
    image_.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
  }

  PixelImage& image_;
  int x0_, y0_;
};

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// The half extents include the rounding, so a larger radius trims the corners without growing the
// box. With half (22, 10) and radius 10 the ends become semicircles, and the centre yields -10,
// the distance to the long sides.
float Box(vec2 p, vec2 c, vec2 half, float radius = 0) {
  const vec2 q = glm::abs(p - c) - half + radius;
  // The first term measures points outside the inner box, the second those within it, where the
  // length is zero.
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  // Clamping the projection to the two ends gives the stroke round caps that reach r beyond a and
  // b. The ends must differ, or this divides zero by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// The radius is that of the middle of the band, with half the thickness on either side: radius 27
// and thickness 6 cover 24 to 30.
float Ring(vec2 p, vec2 c, float r, float thickness) {
  return std::abs(glm::length(p - c) - r) - thickness * 0.5f;
}

// Exact distance to a simple polygon (any winding, convex or not).
float Polygon(vec2 p, const std::vector<vec2>& v) {
  // Distances stay squared until the end, so one square root serves all edges. The list must not
  // be empty, as v[0] is read at once.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // Flips the sign for each edge that a horizontal ray from p crosses, so an odd number of
    // crossings means inside. Each edge includes its lower y and excludes its upper one, which
    // keeps a shared corner from being counted twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

const vec3 kWhite(1.0f);

void PaintFood(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        // Joining the discs before outlining leaves one rim round the pair. Two separate outlined
        // fills would draw a dark line through the overlap.
        return std::min(Circle(q, {24, 37}, 17), Circle(q, {40, 37}, 17));
      },
      vec3(0.86f, 0.16f, 0.14f));
  // The partial alpha lets the red show through, so this reads as a highlight.
  p.Fill([](vec2 q) { return Circle(q, {22, 31}, 5); }, kWhite, 0.45f);
  p.FillOutlined(
      [](vec2 q) {
        return Segment(q, {32, 22}, {35, 9}, 2.2f);
      },
      vec3(0.45f, 0.28f, 0.12f), 1.5f);
  p.FillOutlined(
      [](vec2 q) {
        return Segment(q, {38, 15}, {49, 10}, 4.0f);
      },
      vec3(0.3f, 0.72f, 0.2f), 1.5f);
}

void PaintWood(IconPainter& p) {
  const vec3 bark(0.55f, 0.33f, 0.16f), cut(0.9f, 0.7f, 0.45f);
  // The log ends at x = 50, the centre of the disc painted next, so the disc hides its right end.
  p.FillOutlined([](vec2 q) { return Box(q, {28, 22}, {22, 10}, 10); }, bark * 0.85f);
  p.FillOutlined([](vec2 q) { return Circle(q, {50, 22}, 9); }, cut * 0.9f, 1.5f);
  p.FillOutlined([](vec2 q) { return Box(q, {28, 43}, {22, 11}, 11); }, bark);
  p.FillOutlined([](vec2 q) { return Circle(q, {50, 43}, 10); }, cut, 1.5f);
  p.Fill([](vec2 q) { return Ring(q, {50, 43}, 5, 1.5f); }, bark);
}

void PaintIron(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        return Polygon(q, {{6, 50}, {58, 50}, {48, 28}, {16, 28}});
      },
      vec3(0.52f, 0.56f, 0.62f));
  // A dark shape with a smaller light one inside it makes the rim here. FillOutlined would grow
  // the rim outwards, over the front face painted before.
  p.Fill([](vec2 q) { return Polygon(q, {{16, 28}, {48, 28}, {43, 16}, {21, 16}}); }, vec3(0.1f));
  p.Fill(
      [](vec2 q) {
        return Polygon(q, {{18.5f, 26.5f}, {45.5f, 26.5f}, {41.5f, 18}, {22.5f, 18}});
      },
      vec3(0.8f, 0.83f, 0.88f));
}

void PaintHunger(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        // With y pointing down, 30 - q.y is negative below y = 30, so the intersection keeps the
        // lower half of the disc.
        return std::max(Circle(q, {32, 30}, 24), 30 - q.y);
      },
      vec3(0.95f, 0.6f, 0.2f));
  for (float x : {22.0f, 32.0f, 42.0f})
    p.Fill([x](vec2 q) { return Segment(q, {x, 10}, {x, 22}, 2.5f); }, kWhite, 0.9f);
}

void PaintSleep(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        // The second circle is subtracted from the first, which leaves a crescent open to the
        // upper right.
        return std::max(Circle(q, {30, 34}, 22), -Circle(q, {42, 26}, 18));
      },
      vec3(1.0f, 0.88f, 0.35f));
  p.Fill(
      [](vec2 q) {
        return std::min({Segment(q, {42, 40}, {54, 40}, 2), Segment(q, {54, 40}, {42, 54}, 2),
                         Segment(q, {42, 54}, {54, 54}, 2)});
      },
      kWhite);
}

void PaintHand(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        return std::min({Segment(q, {30, 8}, {30, 34}, 6), Box(q, {34, 46}, {14, 13}, 8),
                         Segment(q, {21, 44}, {14, 34}, 5)});
      },
      vec3(1.0f, 0.84f, 0.68f), 3.0f);
}

void PaintFrame(IconPainter& p) {
  // Taking the absolute value turns the filled box into its edge, and 2.5 then gives a band 5
  // units wide. It reaches 1.5 units from the cell border and leaves the middle unpainted.
  p.Fill([](vec2 q) { return std::abs(Box(q, {32, 32}, {28, 28}, 10)) - 2.5f; }, kWhite);
}

void PaintCircle(IconPainter& p) {
  p.Fill([](vec2 q) { return Circle(q, {32, 32}, 30); }, kWhite);
}

void PaintArrow(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        return Polygon(q, {{32, 4}, {58, 30}, {42, 30}, {42, 60}, {22, 60}, {22, 30}, {6, 30}});
      },
      kWhite);
}

void PaintLock(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        // Keeps the ring above y = 34. The cut ends are hidden by the body, which starts at y = 29
        // and must therefore be painted afterwards.
        return std::max(Ring(q, {32, 26}, 12, 5), q.y - 34);
      },
      vec3(0.7f, 0.72f, 0.76f), 1.5f);
  p.FillOutlined([](vec2 q) { return Box(q, {32, 44}, {20, 15}, 4); }, vec3(0.95f, 0.75f, 0.2f));
  p.Fill(
      [](vec2 q) {
        return std::min(Circle(q, {32, 41}, 4), Segment(q, {32, 41}, {32, 51}, 2));
      },
      vec3(0.2f, 0.15f, 0.05f));
}

void PaintRing(IconPainter& p) {
  p.Fill([](vec2 q) { return Ring(q, {32, 32}, 27, 6); }, kWhite);
}

void PaintCitizen(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        // The body box reaches y = 66, beyond the 64-unit square; the cut at 60 gives it a flat
        // base inside the cell.
        return std::min(Circle(q, {32, 17}, 11),
                        std::max(Box(q, {32, 48}, {18, 18}, 12), q.y - 60));
      },
      kWhite);
}

void PaintClock(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        return std::min({Ring(q, {32, 32}, 26, 5), Segment(q, {32, 32}, {32, 15}, 2.5f),
                         Segment(q, {32, 32}, {44, 32}, 2.5f)});
      },
      kWhite);
}

void PaintCheck(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        return std::min(Segment(q, {12, 34}, {26, 48}, 5), Segment(q, {26, 48}, {52, 16}, 5));
      },
      kWhite);
}

void PaintCross(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        return std::min(Segment(q, {16, 16}, {48, 48}, 5), Segment(q, {48, 16}, {16, 48}, 5));
      },
      kWhite);
}

void PaintStar(IconPainter& p) {
  // Built once outside the lambda, because the shape is evaluated for every pixel of the cell, and
  // twice over when outlined.
  std::vector<vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
    const float r = i % 2 == 0 ? 29.0f : 12.0f;
    // Points alternate between radius 29 and 12 every 36 degrees. The cosine is subtracted because
    // y points down, so point 0 lands at (32, 5) as the upper tip and point 5 at (32, 46) as the
    // lower notch.
    points.push_back({32 + r * std::sin(angle), 34 - r * std::cos(angle)});
  }
  // Capturing by reference is enough, since the fill finishes before the points go out of scope.
  p.FillOutlined([&](vec2 q) { return Polygon(q, points); }, vec3(1.0f, 0.82f, 0.2f), 2.0f);
}

void PaintHeart(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        // The triangle's top corners lie just inside the two discs at y = 28, so the outer contour
        // runs on without a gap.
        return std::min({Circle(q, {21, 24}, 13), Circle(q, {43, 24}, 13),
                         Polygon(q, {{9.5f, 28}, {54.5f, 28}, {32, 54}})});
      },
      vec3(0.9f, 0.15f, 0.2f));
}

void PaintGear(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        float d = Circle(q, {32, 32}, 19);
        for (int i = 0; i < 8; ++i) {
          const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
          const vec2 dir(std::cos(a), std::sin(a));
          // Teeth sit 45 degrees apart and start at radius 18, inside the body of radius 19, so
          // they join it. The round caps carry them out to radius 30.
          d = std::min(d, Segment(q, vec2(32) + dir * 18.0f, vec2(32) + dir * 25.0f, 5));
        }
        // The hole is cut last, from the finished union, so nothing added before can fill it.
        return std::max(d, -Circle(q, {32, 32}, 8));
      },
      kWhite);
}

void PaintHammer(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        return Segment(q, {20, 56}, {38, 26}, 4);
      },
      vec3(0.6f, 0.4f, 0.2f), 2.0f);
  // Painted after the handle so that the head covers its upper end.
  p.FillOutlined(
      [](vec2 q) {
        return Segment(q, {26, 14}, {50, 28}, 7);
      },
      vec3(0.65f, 0.68f, 0.72f), 2.0f);
}

void PaintMusic(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        return std::min({Circle(q, {22, 48}, 8), Segment(q, {28.5f, 48}, {28.5f, 10}, 2.5f),
                         Segment(q, {28.5f, 11}, {46, 20}, 3)});
      },
      kWhite);
}

void PaintSound(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        float d = Polygon(q, {{8, 24}, {20, 24}, {34, 10}, {34, 54}, {20, 40}, {8, 40}});
        // Only the part of the ring right of x = 40 is kept, which makes an arc. The wider ring
        // below is cut at 44 and reaches x = 57.75.
        d = std::min(d, std::max(Ring(q, {34, 32}, 12, 3.5f), 40 - q.x));
        return std::min(d, std::max(Ring(q, {34, 32}, 22, 3.5f), 44 - q.x));
      },
      kWhite);
}

void PaintPanel(IconPainter& p) {
  p.Fill([](vec2 q) { return Box(q, {32, 32}, {30, 30}, 12); }, kWhite);
}

// ---- buildings ----

// An ellipse of half-axes r about c, turned by `angle` radians (approximate distance).
float Ellipse(vec2 p, vec2 c, vec2 r, float angle = 0) {
  const vec2 d = p - c;
  const float cs = std::cos(angle), sn = std::sin(angle);
  // Turns the point back by the angle, so the rest can treat the ellipse as upright. With y down,
  // a positive angle looks clockwise on screen.
  const vec2 q(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
  const float k = glm::length(q / r);
  // Exact on the edge but short along the longer axis: for half-axes (4, 7), a point 14 below the
  // centre gives 4 where the true distance is 7. An outline of width 2 is therefore 3.5 wide at
  // the long tips.
  return (k - 1.0f) * std::min(r.x, r.y);
}

// A wheat ear: a stalk with pairs of grains and a few awns.
void PaintWheat(IconPainter& p) {
  const vec3 grain(0.93f, 0.74f, 0.24f), stalk(0.74f, 0.6f, 0.2f);
  p.FillOutlined([](vec2 q) { return Segment(q, {32, 60}, {32, 14}, 2.2f); }, stalk, 1.5f);
  p.FillOutlined(
      [](vec2 q) {
        return Segment(q, {32, 50}, {44, 40}, 1.8f);
      },
      vec3(0.4f, 0.65f, 0.2f), 1.5f);
  // All the grains form one union, so overlapping grains share a single outline. The pairs sit at
  // y = 20, 28, 36 and 44, and the opposite angles lean their tops in towards the stalk.
  auto grains = [](vec2 q) {
    float d = Ellipse(q, {32, 11}, {4, 7});
    for (int i = 0; i < 4; ++i) {
      const float y = 20.0f + 8.0f * static_cast<float>(i);
      d = std::min(d, Ellipse(q, {25.5f, y}, {4.2f, 7.5f}, 0.55f));
      d = std::min(d, Ellipse(q, {38.5f, y}, {4.2f, 7.5f}, -0.55f));
    }
    return d;
  };
  p.FillOutlined(grains, grain, 2.0f);
  p.Fill(
      [](vec2 q) {
        return std::min({Segment(q, {32, 4}, {32, 1}, 0.9f), Segment(q, {22, 14}, {16, 5}, 0.9f),
                         Segment(q, {42, 14}, {48, 5}, 0.9f)});
      },
      grain * 0.8f);
}

// A hand saw: a toothed steel blade with a wooden grip.
void PaintSaw(IconPainter& p) {
  std::vector<vec2> blade = {{20, 18}, {60, 30}, {60, 40}};
  // Walks the lower edge from right to left, adding a tooth tip and then the notch after it: first
  // (54.25, 45) and (51.5, 40.5). The points must stay in order round the blade, because Polygon
  // joins neighbours.
  for (int i = 0; i < 7; ++i) {
    const float x = 57.0f - 5.5f * static_cast<float>(i);
    blade.push_back({x - 2.75f, 45.0f});
    blade.push_back({x - 5.5f, 40.5f});
  }
  blade.push_back({20, 38});
  p.FillOutlined([&](vec2 q) { return Polygon(q, blade); }, vec3(0.78f, 0.81f, 0.86f), 2.0f);
  p.Fill([](vec2 q) { return Segment(q, {24, 24}, {56, 33}, 1.2f); }, kWhite, 0.6f);
  p.FillOutlined(
      [](vec2 q) {
        // The outline also grows into the cut-out, so of the 7-unit-wide opening 3 units stay
        // clear.
        return std::max(Box(q, {12, 30}, {9, 15}, 6), -Box(q, {12, 30}, {3.5f, 8}, 3));
      },
      vec3(0.62f, 0.38f, 0.18f), 2.0f);
}

// A pickaxe: a curved iron head on a diagonal haft.
void PaintPick(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        return Segment(q, {14, 58}, {42, 20}, 3.5f);
      },
      vec3(0.62f, 0.4f, 0.2f), 2.0f);
  p.FillOutlined(
      [](vec2 q) {
        return Polygon(q, {{16, 14},
                           {28, 7},
                           {41, 6},
                           {52, 10},
                           {60, 19},
                           {63, 30},
                           {55, 22},
                           {46, 16},
                           {36, 14},
                           {26, 15}});
      },
      vec3(0.6f, 0.64f, 0.7f), 2.0f);
  // Painted last, or the head would cover it.
  p.Fill([](vec2 q) { return Circle(q, {40, 14}, 3.0f); }, vec3(0.35f, 0.22f, 0.1f));
}

// A loaf of bread with its scored top.
void PaintBread(IconPainter& p) {
  const vec3 crust(0.82f, 0.52f, 0.22f);
  p.FillOutlined(
      [](vec2 q) {
        // The box squares off the lower half of the ellipse; both end at y = 50, which gives the
        // loaf a flat base.
        return std::min(Ellipse(q, {32, 34}, {27, 16}), Box(q, {32, 42}, {26, 8}, 6));
      },
      crust, 2.5f);
  p.Fill([](vec2 q) { return Ellipse(q, {28, 28}, {17, 6}); }, vec3(0.95f, 0.72f, 0.38f), 0.8f);
  for (float x : {20.0f, 31.0f, 42.0f})
    p.Fill([x](vec2 q) { return Segment(q, {x, 34}, {x + 6, 24}, 1.8f); }, crust * 0.6f);
}

// A hunter's bow with its string and an arrow.
void PaintBow(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        return std::max(Ring(q, {12, 32}, 28, 5), 16 - q.x);
      },
      vec3(0.58f, 0.35f, 0.15f), 2.0f);
  // The string's ends are chosen to meet the bow: at x = 24 the middle of the ring lies about 25.3
  // above and below y = 32, close to 7 and 57.
  p.Fill([](vec2 q) { return Segment(q, {24, 7}, {24, 57}, 1.0f); }, vec3(0.92f, 0.9f, 0.84f));
  p.FillOutlined(
      [](vec2 q) {
        return Segment(q, {18, 32}, {54, 32}, 1.8f);
      },
      vec3(0.8f, 0.7f, 0.5f), 1.2f);
  p.FillOutlined(
      [](vec2 q) {
        return Polygon(q, {{62, 32}, {52, 26}, {52, 38}});
      },
      vec3(0.7f, 0.74f, 0.8f), 1.5f);
  p.Fill(
      [](vec2 q) {
        return std::min(Polygon(q, {{14, 32}, {20, 32}, {16, 26}, {10, 26}}),
                        Polygon(q, {{14, 32}, {20, 32}, {16, 38}, {10, 38}}));
      },
      vec3(0.85f, 0.2f, 0.2f));
}

// A blacksmith's anvil on its block.
void PaintAnvil(IconPainter& p) {
  p.FillOutlined(
      [](vec2 q) {
        return Polygon(q, {{4, 20},
                           {50, 20},
                           {60, 18},
                           {58, 26},
                           {46, 30},
                           {40, 36},
                           {42, 44},
                           {22, 44},
                           {24, 36},
                           {16, 30},
                           {8, 28}});
      },
      vec3(0.36f, 0.38f, 0.43f), 2.5f);
  p.Fill([](vec2 q) { return Box(q, {30, 22}, {22, 1.5f}); }, vec3(0.7f, 0.72f, 0.78f));
  // This outline starts at y = 45 and the anvil's ends at 46.5, so the two overlap and leave no
  // gap.
  p.FillOutlined(
      [](vec2 q) {
        return Box(q, {32, 53}, {16, 6}, 2);
      },
      vec3(0.5f, 0.32f, 0.16f), 2.0f);
}

// A palisade: sharpened stakes joined by a crossbar.
void PaintStakes(IconPainter& p) {
  const vec3 wood(0.66f, 0.44f, 0.22f);
  for (float x : {12.0f, 25.0f, 38.0f, 51.0f}) {
    // Comparing floats exactly works here because x takes its values unchanged from the list
    // above. The two middle stakes come out 6 units taller.
    const float top = (x == 25.0f || x == 38.0f) ? 4.0f : 10.0f;
    // Stakes are 11 units wide and 13 apart, so the 2-unit outline just fills the gap between
    // neighbours.
    p.FillOutlined(
        [x, top](vec2 q) {
          return Polygon(
              q,
              {{x, top}, {x + 5.5f, top + 9}, {x + 5.5f, 60}, {x - 5.5f, 60}, {x - 5.5f, top + 9}});
        },
        wood, 2.0f);
  }
  p.FillOutlined([](vec2 q) { return Box(q, {32, 40}, {28, 3.5f}, 1.5f); }, wood * 0.7f, 1.5f);
}

// The town hall: a pillared house under a red roof with a flag.
void PaintTownHall(IconPainter& p) {
  p.FillOutlined([](vec2 q) { return Segment(q, {32, 4}, {32, 18}, 1.2f); }, vec3(0.3f), 1.0f);
  p.Fill([](vec2 q) { return Polygon(q, {{33, 3}, {44, 6}, {33, 10}}); }, vec3(0.25f, 0.5f, 0.9f));
  p.FillOutlined([](vec2 q) { return Box(q, {32, 42}, {24, 15}, 1); }, vec3(0.93f, 0.89f, 0.8f));
  // The roof goes over the walls and over the foot of the flagpole, which ends below the roof's
  // peak.
  p.FillOutlined(
      [](vec2 q) {
        return Polygon(q, {{2, 30}, {32, 14}, {62, 30}});
      },
      vec3(0.75f, 0.22f, 0.18f), 2.0f);
  for (float x : {16.0f, 26.0f, 38.0f, 48.0f})
    p.Fill([x](vec2 q) { return Box(q, {x, 43}, {2.2f, 10}); }, vec3(0.7f, 0.66f, 0.58f));
  p.Fill([](vec2 q) { return Box(q, {32, 49}, {4, 8}, 2); }, vec3(0.45f, 0.28f, 0.14f));
  p.FillOutlined(
      [](vec2 q) {
        return Box(q, {32, 58.5f}, {28, 2.5f});
      },
      vec3(0.6f, 0.6f, 0.62f), 1.0f);
}

// ---- settings and HUD ----

// A phone shaking: its body with the screen cut out, and two short arcs on each side.
void PaintPhone(IconPainter& p) {
  p.Fill(
      [](vec2 q) {
        float d = std::max(Box(q, {32, 32}, {12, 22}, 5), -Box(q, {32, 30}, {8.5f, 15}, 1.5f));
        d = std::min(d, Circle(q, {32, 49.5f}, 2.2f));
        // Side -1 keeps what lies left of x = 19.5 and side 1 what lies right of 44.5, half a unit
        // clear of the body's edges at 20 and 44.
        for (float side : {-1.0f, 1.0f}) {
          for (float r : {17.5f, 25.5f}) {
            // The part of a ring about the phone's middle that lies beside it.
            const float arc = std::max(Ring(q, {32, 32}, r, 3.2f), std::abs(q.y - 32) - 0.42f * r);
            d = std::min(d, std::max(arc, side * (32 - q.x) + 12.5f));
          }
        }
        return d;
      },
      kWhite);
}

// A zombie's head: green skin, hollow eyes, a stitched mouth and a tuft of hair.
void PaintZombie(IconPainter& p) {
  const vec3 skin(0.48f, 0.72f, 0.36f), dark(0.1f, 0.12f, 0.08f);
  p.FillOutlined(
      [](vec2 q) {
        return std::min(Circle(q, {32, 28}, 20), Box(q, {32, 42}, {14, 12}, 7));
      },
      skin, 2.5f);
  p.Fill([](vec2 q) { return Circle(q, {25, 29}, 5.5f); }, dark);
  p.Fill([](vec2 q) { return Circle(q, {40, 27}, 4.2f); }, dark);
  // The pupils share the centres of the eyes and must follow them, or the dark discs would hide
  // them.
  p.Fill([](vec2 q) { return Circle(q, {25, 29}, 1.8f); }, vec3(0.95f, 0.3f, 0.2f));
  p.Fill([](vec2 q) { return Circle(q, {40, 27}, 1.5f); }, vec3(0.95f, 0.3f, 0.2f));
  p.Fill(
      [](vec2 q) {
        float d = Segment(q, {22, 44}, {42, 43}, 1.6f);
        for (float x : {26.0f, 32.0f, 38.0f})
          d = std::min(d, Segment(q, {x, 40.5f}, {x, 46.5f}, 1.1f));
        return d;
      },
      dark);
  p.Fill(
      [](vec2 q) {
        // Each tuft starts inside the head, whose top is at y = 8, so no gap shows at the roots.
        return std::min({Segment(q, {24, 10}, {20, 4}, 1.8f), Segment(q, {30, 9}, {30, 2}, 1.8f),
                         Segment(q, {36, 9}, {41, 3}, 1.8f)});
      },
      dark);
}

}  // namespace

SpriteAtlas::SpriteAtlas() : image_(kSize, kSize) { PaintAll(); }

void SpriteAtlas::PaintAll() {
  using Painter = void (*)(IconPainter&);
  // The position in this table is the sprite id and also the cell. An entry left out at the end
  // would be a null pointer, and the loop below would call it.
  constexpr std::array<Painter, static_cast<int>(Sprite::Count)> painters = {
      PaintFood,   PaintWood,     PaintIron,  PaintHunger, PaintSleep,   PaintHand,  PaintFrame,
      PaintCircle, PaintArrow,    PaintLock,  PaintRing,   PaintCitizen, PaintClock, PaintCheck,
      PaintCross,  PaintStar,     PaintHeart, PaintGear,   PaintHammer,  PaintMusic, PaintSound,
      PaintPanel,  PaintWheat,    PaintSaw,   PaintPick,   PaintBread,   PaintBow,   PaintAnvil,
      PaintStakes, PaintTownHall, PaintPhone, PaintZombie};
  for (std::size_t i = 0; i < painters.size(); ++i) {
    IconPainter painter(image_, static_cast<int>(i));
    painters[i](painter);
  }
  IconPainter white(image_, kWhiteCell);
  // A distance of -100 everywhere clamps to full coverage, which makes the whole cell opaque
  // white. The cell is number 63, so sprite ids have to stay below that or their icon would be
  // painted over here.
  white.Fill([](vec2) { return -100.0f; }, vec3(1.0f));
}

bool SpriteAtlas::IsKnown(int spriteId) {
  return spriteId >= 0 && spriteId < static_cast<int>(Sprite::Count);
}

glm::vec4 SpriteAtlas::UvRect(int spriteId) {
  // One cell is 128 / 1024 = 0.125 of the texture.
  const float cell = static_cast<float>(kCellSize) / kSize;
  if (!IsKnown(spriteId)) {
    // The middle of the white cell: sampling there never reaches a neighbour.
    const float u = (kWhiteCell % kColumns + 0.5f) * cell;
    // Column 7 and row 7 give 7.5 * 0.125 = 0.9375 on both axes. Both corners of the result are
    // this same point, so a quad has one texture coordinate all over.
    const float v = (kWhiteCell / kColumns + 0.5f) * cell;
    return {u, v, u, v};
  }
  // Sprite 10 sits in column 2, row 1 and gives (0.25, 0.125, 0.375, 0.25).
  const float u = static_cast<float>(spriteId % kColumns) * cell;
  const float v = static_cast<float>(spriteId / kColumns) * cell;
  return {u, v, u + cell, v + cell};
}

// The match is exact and case-sensitive, so "food" gives -1.
int SpriteAtlas::IdByName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int>(i);
  return -1;
}

// The view refers to a string literal, so it stays valid for the whole run of the program.
std::string_view SpriteAtlas::Name(int spriteId) {
  return IsKnown(spriteId) ? kNames[static_cast<std::size_t>(spriteId)] : std::string_view();
}

}  // namespace stk
