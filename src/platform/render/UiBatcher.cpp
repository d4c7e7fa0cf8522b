#include "platform/render/UiBatcher.h"

#include "platform/render/SpriteAtlas.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace stk {

namespace {

constexpr float kTwoPi = 6.28318530718f;

glm::u8vec4 ToBytes(const glm::vec4& colour) {
  const glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
  return glm::u8vec4(c);
}

bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

// Texture coordinate of a point of rect, v counted from the top like the atlas rows.
glm::vec2 UvAt(const PixelRect& rect, const glm::vec4& uv, glm::vec2 p) {
  const float s = rect.w != 0 ? (p.x - rect.x) / rect.w : 0.0f;
  const float t = rect.h != 0 ? (p.y - rect.y) / rect.h : 0.0f;
  return {uv.x + (uv.z - uv.x) * s, uv.w + (uv.y - uv.w) * t};
}

}  // namespace

void UiBatcher::Clear() {
  vertices_.clear();
  staged_.clear();
  pieces_.clear();
  indices_.clear();
  batches_.clear();
  settled_ = true;
  placement_ = UiPlacement{};
}

void UiBatcher::Add(const UiItem& item) {
  std::visit([this](const auto& concrete) { Add(concrete); }, item);
}

UiShading JoinShading(UiShading a, UiShading b) {
  if (a == b) return a;
  if (a == UiShading::Any || b == UiShading::Any || a == UiShading::Glyph || b == UiShading::Glyph)
    return UiShading::Any;
  auto sprite = [](UiShading s) { return s == UiShading::Sprite || s == UiShading::RoundedSprite; };
  auto rounded = [](UiShading s) {
    return s == UiShading::Rounded || s == UiShading::RoundedSprite;
  };
  const bool withSprite = sprite(a) || sprite(b), withCorners = rounded(a) || rounded(b);
  if (withCorners) return withSprite ? UiShading::RoundedSprite : UiShading::Rounded;
  return withSprite ? UiShading::Sprite : UiShading::Flat;
}

// An item starts a batch of its own only where that saves shading a large area with a
// costlier shader than it needs; small items join the batch before them, which takes the
// shading that draws both. A draw call costs a software rasteriser about as much as this
// many pixels.
constexpr float kOwnBatchArea = 20000.0f;
// On a screen canvas, where items move to the batch of their own shading, only an item this
// small (an icon in a line of text) is drawn by a costlier shader that draws it too.
constexpr float kSmallJoinArea = 2500.0f;

void UiBatcher::Use(const std::optional<PixelRect>& clip, UiShading shading, float area,
                    int picture) {
  const std::optional<PixelRect> wanted = placement_.useClip ? clip : std::nullopt;
  // An empty piece just changes instead of leaving a zero-sized draw behind.
  if (pieces_.empty() || pieces_.back().indexCount != 0) pieces_.emplace_back();
  Piece& piece = pieces_.back();
  piece.firstIndex = static_cast<std::uint32_t>(staged_.size());
  piece.indexCount = 0;
  piece.clip = wanted;
  piece.shading = shading;
  piece.area = area;
  piece.picture = picture;
  // Clip rects are screen rects: a canvas that has them draws in pixels.
  piece.movable = (placement_.useClip || placement_.toPixels.has_value());
  piece.lo = glm::vec2(std::numeric_limits<float>::max());
  piece.hi = glm::vec2(std::numeric_limits<float>::lowest());
  settled_ = false;
}

void UiBatcher::Settle() const {
  if (settled_) return;
  settled_ = true;
  batches_.clear();
  indices_.clear();
  indices_.reserve(staged_.size());
  struct Group {
    std::vector<std::size_t> pieces;
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    bool movable = true;  // every piece in it has pixel bounds
  };
  std::vector<Group> groups;
  auto overlap = [](glm::vec2 alo, glm::vec2 ahi, glm::vec2 blo, glm::vec2 bhi) {
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
  };
  auto sameKey = [](const UiBatch& batch, const Piece& piece) {
    return batch.picture == piece.picture && SameClip(batch.clip, piece.clip);
  };
  for (std::size_t p = 0; p < pieces_.size(); ++p) {
    const Piece& piece = pieces_[p];
    if (piece.indexCount == 0) continue;
    std::size_t chosen = groups.size();
    // On a screen canvas: the latest batch that nothing drawn since covers any pixel of,
    // with the piece's own shading, or one that draws it too when the piece is small.
    if (piece.movable) {
      for (std::size_t g = groups.size(); g-- > 0;) {
        const UiBatch& batch = batches_[g];
        if (sameKey(batch, piece) && (batch.shading == piece.shading ||
                                      (JoinShading(batch.shading, piece.shading) == batch.shading &&
                                       !(piece.area > kSmallJoinArea)))) {
          chosen = g;
          break;
        }
        const Group& group = groups[g];
        if (!group.movable) break;
        if (!overlap(group.lo, group.hi, piece.lo, piece.hi)) continue;
        bool covered = false;
        for (std::size_t q : group.pieces)
          if ((covered = overlap(pieces_[q].lo, pieces_[q].hi, piece.lo, piece.hi))) break;
        if (covered) break;
      }
    } else if (!batches_.empty() && sameKey(batches_.back(), piece)) {
      // Elsewhere (a billboard's plates, placed in the world) in order: a small item joins
      // the batch before it, which takes the shading that draws both, while neither is large.
      UiBatch& last = batches_.back();
      const UiShading joined = JoinShading(last.shading, piece.shading);
      const bool batchFits = joined == last.shading || !(last.area > kOwnBatchArea);
      const bool itemFits = joined == piece.shading || !(piece.area > kOwnBatchArea);
      if (batchFits && itemFits) {
        last.shading = joined;
        chosen = groups.size() - 1;
      }
    }
    if (chosen == groups.size()) {
      groups.emplace_back();
      batches_.push_back({0, 0, piece.clip, piece.shading, 0.0f, piece.picture});
    }
    Group& group = groups[chosen];
    group.pieces.push_back(p);
    group.lo = glm::min(group.lo, piece.lo);
    group.hi = glm::max(group.hi, piece.hi);
    group.movable = group.movable && piece.movable;
    batches_[chosen].area += piece.area;
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    UiBatch& batch = batches_[g];
    batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
    for (std::size_t p : groups[g].pieces) {
      const Piece& piece = pieces_[p];
      indices_.insert(indices_.end(), staged_.begin() + piece.firstIndex,
                      staged_.begin() + piece.firstIndex + piece.indexCount);
    }
    batch.indexCount = static_cast<std::uint32_t>(indices_.size()) - batch.firstIndex;
  }
}

std::uint32_t UiBatcher::Emit(glm::vec2 position, glm::vec2 uv, glm::u8vec4 colour, float mode,
                              const PixelRect& shapeRect, float radius) {
  UiVertex v;
  v.position = placement_.origin + placement_.axisX * position.x + placement_.axisY * position.y;
  v.uv = uv;
  v.colour = colour;
  const glm::vec2 half(shapeRect.w * 0.5f, shapeRect.h * 0.5f);
  v.local = position - glm::vec2(shapeRect.x, shapeRect.y) - half;
  v.shape = {half, std::min(radius, std::min(half.x, half.y))};
  v.mode = mode;
  vertices_.push_back(v);
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void UiBatcher::EndTriangles(std::size_t firstIndex) {
  Piece& piece = pieces_.back();
  piece.indexCount += static_cast<std::uint32_t>(staged_.size() - firstIndex);
  for (std::size_t i = firstIndex; i < staged_.size(); ++i) {
    const glm::vec3& position = vertices_[staged_[i]].position;
    glm::vec2 at(position);
    if (!placement_.useClip && placement_.toPixels) {
      const glm::vec4 clip = *placement_.toPixels * glm::vec4(position, 1.0f);
      // Behind the eye a point has no place on screen: the piece keeps its order.
      if (!(clip.w > 1e-6f)) {
        piece.movable = false;
        continue;
      }
      at = glm::vec2(clip) / clip.w;
    }
    piece.lo = glm::min(piece.lo, at);
    piece.hi = glm::max(piece.hi, at);
  }
  // Projected bounds are the processor's rounding, not the rasteriser's: a pixel of room.
  if (!placement_.useClip && piece.movable) {
    piece.lo -= glm::vec2(1.0f);
    piece.hi += glm::vec2(1.0f);
  }
}

void UiBatcher::AddRect(const PixelRect& rect, const glm::vec4& uvRect, const glm::vec4& colour,
                        float mode, const UiQuad* shapeOf) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const PixelRect shapeRect = shapeOf ? shapeOf->rect : rect;
  const float radius = shapeOf ? shapeOf->cornerRadius : 0.0f;
  const glm::u8vec4 c = ToBytes(colour);
  const std::size_t first = staged_.size();
  const glm::vec2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.w, rect.y},
                                {rect.x + rect.w, rect.y + rect.h},
                                {rect.x, rect.y + rect.h}};
  const glm::vec2 uvs[4] = {
      {uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}, {uvRect.z, uvRect.y}, {uvRect.x, uvRect.y}};
  std::uint32_t ids[4];
  for (int i = 0; i < 4; ++i) ids[i] = Emit(corners[i], uvs[i], c, mode, shapeRect, radius);
  staged_.insert(staged_.end(), {ids[0], ids[1], ids[2], ids[0], ids[2], ids[3]});
  EndTriangles(first);
}

void UiBatcher::Add(const UiQuad& quad) {
  const float fill = std::clamp(quad.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || quad.colour.a <= 0.0f || quad.rect.w <= 0 || quad.rect.h <= 0) return;
  const bool picture = quad.pictureId >= 0;
  const bool sprite = picture || SpriteAtlas::IsKnown(quad.spriteId);
  const bool rounded = quad.cornerRadius > 0.0f;
  Use(quad.clip,
      rounded ? (sprite ? UiShading::RoundedSprite : UiShading::Rounded)
              : (sprite ? UiShading::Sprite : UiShading::Flat),
      quad.rect.w * quad.rect.h, picture ? quad.pictureId : -1);
  const glm::vec4 uv = picture ? glm::vec4(0, 0, 1, 1) : SpriteAtlas::UvRect(quad.spriteId);
  if (fill >= 1.0f) {
    AddRect(quad.rect, uv, quad.colour, 0.0f, &quad);
  } else if (quad.fillMethod == FillMethod::Radial) {
    AddRadialFill(quad, uv);
  } else {
    AddLinearFill(quad, uv);
  }
}

void UiBatcher::AddLinearFill(const UiQuad& quad, const glm::vec4& uv) {
  const float f = std::clamp(quad.fillAmount, 0.0f, 1.0f);
  PixelRect part = quad.rect;
  if (quad.fillMethod == FillMethod::Horizontal) {
    part.w = quad.rect.w * f;
    if (quad.fillReversed) part.x = quad.rect.x + quad.rect.w - part.w;
  } else {
    part.h = quad.rect.h * f;
    if (quad.fillReversed) part.y = quad.rect.y + quad.rect.h - part.h;
  }
  const glm::vec2 a = UvAt(quad.rect, uv, {part.x, part.y + part.h});
  const glm::vec2 b = UvAt(quad.rect, uv, {part.x + part.w, part.y});
  AddRect(part, {a.x, a.y, b.x, b.y}, quad.colour, 0.0f, &quad);
}

// A fan from the centre sweeping clockwise from twelve o'clock (counter-clockwise when
// reversed), with a vertex at every rect corner it passes so the edges stay straight.
void UiBatcher::AddRadialFill(const UiQuad& quad, const glm::vec4& uv) {
  const PixelRect& r = quad.rect;
  if (r.w <= 0 || r.h <= 0) return;
  const float sweep = std::clamp(quad.fillAmount, 0.0f, 1.0f) * kTwoPi;
  const glm::vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  const glm::vec2 half(r.w * 0.5f, r.h * 0.5f);
  const float side = quad.fillReversed ? -1.0f : 1.0f;
  auto boundary = [&](float angle) {
    const glm::vec2 dir(side * std::sin(angle), std::cos(angle));
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return centre + dir * std::min(tx, ty);
  };
  const float corner = std::atan2(half.x, half.y);
  std::vector<float> angles = {0.0f};
  for (float a : {corner, kTwoPi * 0.5f - corner, kTwoPi * 0.5f + corner, kTwoPi - corner})
    if (a < sweep) angles.push_back(a);
  angles.push_back(sweep);

  const glm::u8vec4 c = ToBytes(quad.colour);
  const std::size_t first = staged_.size();
  const std::uint32_t hub = Emit(centre, UvAt(r, uv, centre), c, 0.0f, r, quad.cornerRadius);
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const glm::vec2 p = boundary(angles[i]);
    const std::uint32_t id = Emit(p, UvAt(r, uv, p), c, 0.0f, r, quad.cornerRadius);
    if (i > 0) staged_.insert(staged_.end(), {hub, previous, id});
    previous = id;
  }
  EndTriangles(first);
}

void UiBatcher::Add(const UiText& text) {
  if (text.colour.a <= 0.0f && text.runs.empty()) return;
  Use(text.clip, UiShading::Glyph, text.rect.w * text.rect.h);
  const TextLayoutResult laid = layout_.Layout(text);
  if (glyphs_) {
    const float scale = text.fontSize / GlyphAtlas::kBakeSize;
    const float page = static_cast<float>(glyphs_->Size());
    const int face = text.bold ? 1 : 0;
    for (const LaidGlyph& glyph : laid.glyphs) {
      const GlyphSlot& slot = glyphs_->Get(face, glyph.codepoint);
      if (!slot.valid || glyph.colour.a <= 0.0f) continue;
      const PixelRect rect{glyph.pen.x + slot.offsetX * scale,
                           glyph.pen.y - (slot.offsetY + slot.height) * scale, slot.width * scale,
                           slot.height * scale};
      const glm::vec4 uv{slot.x / page, slot.y / page, (slot.x + slot.width) / page,
                         (slot.y + slot.height) / page};
      AddRect(rect, uv, glyph.colour, 1.0f, nullptr);
    }
  }
  if (!laid.sprites.empty())
    Use(text.clip, UiShading::Sprite,
        static_cast<float>(laid.sprites.size()) * text.fontSize * text.fontSize);
  for (const LaidSprite& sprite : laid.sprites)
    AddRect(sprite.rect, SpriteAtlas::UvRect(sprite.spriteId), {1, 1, 1, sprite.alpha}, 0.0f,
            nullptr);
}

}  // namespace stk
