#include "platform/sdl/GlRenderer.h"

#include "platform/render/Pictures.h"

#include "platform/core/Log.h"
#include "platform/render/FaceMesh.h"
#include "platform/render/Pictures.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/SheetCut.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numeric>

namespace stk {

namespace {

constexpr int kInstanceFloats = 21;  // mat4 + colour + glow
constexpr GLuint kInstanceAttribute = 1;

constexpr GLuint kNormalAttribute = 7;
constexpr float kCoarseBelowPixels = 32.0f;  // a round shape's largest size on screen

// Flat lighting worked out once a vertex: each triangle ends on a vertex of its own with its
// face normal (see FaceMesh), and the flat colour comes from that last vertex, so the
// fragments only copy it.
// The normal goes through the cofactors of the model matrix (its inverse transpose up to a
// factor), so faces stay right under any non-uniform or mirroring scale.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColour;
layout(location = 6) in float aGlow;
layout(location = 7) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
flat out vec4 vColour;
void main() {
  vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
  vec3 bc = cross(b, c);
  vec3 normal = mat3(bc, cross(c, a), cross(a, b)) * aNormal;
  float size = length(normal);
  normal = size > 0.0 ? normal * ((dot(a, bc) < 0.0 ? -1.0 : 1.0) / size) : vec3(0.0, 1.0, 0.0);
  float diffuse = max(dot(normal, -uLightDirection), 0.0);
  vec3 lit = mix(uAmbient + uLightColour * diffuse, vec3(1.0), clamp(aGlow, 0.0, 1.0));
  vColour = vec4(aColour.rgb * lit, aColour.a);
  gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

const char* kMeshFragment = R"(
flat in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape;
layout(location = 5) in float aMode;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
out vec3 vShape;
out float vMode;
void main() {
  vUv = aUv;
  vColour = aColour;
  vLocal = aLocal;
  vShape = aShape;
  vMode = aMode;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// One source, one program a UiShading: the defines leave out what a batch does not need.
// Derivatives are taken outside any branch: in divergent control flow they are undefined.
// Nothing is discarded: the canvases write no depth, and a transparent fragment blends to
// nothing, while a shader without discard keeps the rasteriser's fast paths.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
in vec3 vShape;
in float vMode;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColour;
void main() {
#if defined(ANY)
  vec4 sprite = texture(uSprites, vUv) * vColour;
  float distance = texture(uGlyphs, vUv).r;
  float width = max(fwidth(distance) * 0.7, 0.001);
  vec4 glyph = vec4(vColour.rgb, vColour.a * smoothstep(0.5 - width, 0.5 + width, distance));
  vec4 colour = vMode < 0.5 ? sprite : glyph;
#elif defined(GLYPH)
  float distance = texture(uGlyphs, vUv).r;
  float width = max(fwidth(distance) * 0.7, 0.001);
  vec4 colour = vec4(vColour.rgb, vColour.a * smoothstep(0.5 - width, 0.5 + width, distance));
#elif defined(SPRITE)
  vec4 colour = texture(uSprites, vUv) * vColour;
#else
  vec4 colour = vColour;
#endif
#if defined(ROUNDED)
  vec2 q = abs(vLocal) - vShape.xy + vShape.z;
  float edge = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  float cut = clamp(0.5 - edge / max(fwidth(edge), 0.0001), 0.0, 1.0);
  colour.a *= vShape.z > 0.0 ? cut : 1.0;
#endif
  fragColour = colour;
}
)";

std::string UiFragmentSource(UiShading shading) {
  switch (shading) {
    case UiShading::Flat:
      return kUiFragment;
    case UiShading::Sprite:
      return std::string("#define SPRITE\n") + kUiFragment;
    case UiShading::Glyph:
      return std::string("#define GLYPH\n") + kUiFragment;
    case UiShading::Rounded:
      return std::string("#define ROUNDED\n") + kUiFragment;
    case UiShading::RoundedSprite:
      return std::string("#define SPRITE\n#define ROUNDED\n") + kUiFragment;
    case UiShading::Any:
      return std::string("#define ANY\n#define ROUNDED\n") + kUiFragment;
  }
  return kUiFragment;
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The six clip planes of a view-projection matrix, normalised, pointing inwards.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                     t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& p : planes) {
    const float n = glm::length(glm::vec3(p));
    if (n > 0) p /= n;
  }
  return planes;
}

// Off-screen shapes cost vertex work on a software rasteriser; skip those whose bounding
// sphere (around the unit cube they fill) lies wholly outside one plane.
bool OutsideFrustum(const std::array<glm::vec4, 6>& planes, const glm::mat4& model) {
  const glm::vec3 centre(model[3]);
  const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                        glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                        glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
  return false;
}

}  // namespace

GlRenderer::GlRenderer(const GlApi& gl, bool gles, const std::string& fontDir)
    : gl_(gl),
      gles_(gles),
      fonts_(fontDir),
      screenBatcher_(fonts_.Layout(), fonts_.Loaded() ? &glyphs_ : nullptr),
      billboardBatcher_(fonts_.Layout(), fonts_.Loaded() ? &glyphs_ : nullptr) {
  glyphs_.SetFaces(fonts_.Regular(), fonts_.Bold());
  meshProgram_ = std::make_unique<GlProgram>(gl_, gles_, kMeshVertex, kMeshFragment);
  if (!meshProgram_->Ok()) error_ = "mesh shader: " + meshProgram_->Error();
  for (int i = 0; i < kUiShadingCount; ++i) {
    const std::string fragment = UiFragmentSource(static_cast<UiShading>(i));
    uiPrograms_[i] = std::make_unique<GlProgram>(gl_, gles_, kUiVertex, fragment.c_str());
    if (!uiPrograms_[i]->Ok() && error_.find("ui shader") == std::string::npos)
      error_ += "ui shader: " + uiPrograms_[i]->Error();
  }
  if (!error_.empty()) Log::Error("The renderer could not start: " + error_);
  CreateMeshes();
  CreateUiLayer(screenLayer_);
  CreateUiLayer(billboardLayer_);
  CreateTextures();
  // Text of every screen is mostly ASCII: bake it now rather than in the first frames.
  for (std::uint32_t c = 33; c < 127; ++c) {
    glyphs_.Get(0, c);
    glyphs_.Get(1, c);
  }
  UploadGlyphs();
}

GlRenderer::~GlRenderer() {
  for (MeshKind& kind : kinds_) {
    gl_.DeleteBuffers(1, &kind.vertices);
    gl_.DeleteBuffers(1, &kind.indices);
    gl_.DeleteBuffers(1, &kind.instances);
    gl_.DeleteVertexArrays(1, &kind.vao);
  }
  for (UiLayer* layer : {&screenLayer_, &billboardLayer_}) {
    gl_.DeleteBuffers(1, &layer->vertices);
    gl_.DeleteBuffers(1, &layer->indices);
    gl_.DeleteVertexArrays(1, &layer->vao);
  }
  gl_.DeleteTextures(1, &spriteTexture_);
  gl_.DeleteTextures(1, &glyphTexture_);
  for (PictureTex& picture : pictureTextures_)
    if (picture.id) gl_.DeleteTextures(1, &picture.id);
}

namespace {

// Which of a box's faces on one axis can face the eye: none, the positive or the negative.
// The variants are numbered x + 3 y + 9 z.
int BoxFacesVariant(const glm::ivec3& towards) { return towards.x + 3 * towards.y + 9 * towards.z; }

// A face's outward normal (the flat normal of the triangle's last vertex) in a shape's own
// space: +x is (1, 0, 0) and so on; the bottom of a cylinder or a cone is (0, -1, 0).
bool Keeps(const glm::vec3& normal, int variant) {
  const glm::ivec3 towards(variant % 3, variant / 3 % 3, variant / 9);
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(normal[axis]) < 0.5f) continue;
    const int side = normal[axis] > 0 ? 1 : 2;
    return towards[axis] == side;
  }
  return true;
}

}  // namespace

void GlRenderer::CreateMeshes() {
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    MeshKind& kind = kinds_[k];
    const int index = static_cast<int>(k);
    ShapeKind shape = static_cast<ShapeKind>(k % kShapeKindCount);
    bool coarse = k >= static_cast<std::size_t>(kShapeKindCount);
    // Only triangles whose faces may turn to the eye are kept, each as it stands in the
    // whole shape's mesh (the same corners in the same order), so what is drawn of them is
    // drawn the same.
    std::function<bool(const glm::vec3&)> keep;
    if (index >= kBottomlessFirst) {
      const int n = index - kBottomlessFirst;
      shape = n / 2 == 0 ? ShapeKind::Cylinder : ShapeKind::Cone;
      coarse = n % 2 == 1;
      keep = [](const glm::vec3& normal) { return normal.y > -0.999f; };
    } else if (index >= kBoxFacesFirst) {
      shape = ShapeKind::Box;
      coarse = false;
      const int variant = index - kBoxFacesFirst;
      keep = [variant](const glm::vec3& normal) { return Keeps(normal, variant); };
    }
    FaceMesh faces = FaceMesh::Build(ShapeMesh::Build(shape, coarse), shape == ShapeKind::Plane);
    if (keep) {
      std::vector<std::uint16_t> kept;
      for (std::size_t t = 0; t + 2 < faces.indices.size(); t += 3)
        if (keep(faces.vertices[faces.indices[t + 2]].normal))
          kept.insert(kept.end(), faces.indices.begin() + static_cast<std::ptrdiff_t>(t),
                      faces.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
      faces.indices = std::move(kept);
    }
    kind.indexCount = static_cast<GLsizei>(faces.indices.size());
    gl_.GenVertexArrays(1, &kind.vao);
    gl_.BindVertexArray(kind.vao);
    gl_.GenBuffers(1, &kind.vertices);
    gl_.BindBuffer(GL_ARRAY_BUFFER, kind.vertices);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(faces.vertices.size() * sizeof(FaceMesh::Vertex)),
                   faces.vertices.data(), GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FaceMesh::Vertex),
                            Offset(offsetof(FaceMesh::Vertex, position)));
    gl_.EnableVertexAttribArray(kNormalAttribute);
    gl_.VertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(FaceMesh::Vertex),
                            Offset(offsetof(FaceMesh::Vertex, normal)));
    gl_.GenBuffers(1, &kind.indices);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, kind.indices);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(std::max<std::size_t>(faces.indices.size(), 1) *
                                           sizeof(std::uint16_t)),
                   faces.indices.empty() ? nullptr : faces.indices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &kind.instances);
    gl_.BindBuffer(GL_ARRAY_BUFFER, kind.instances);
    for (GLuint a = 0; a < 6; ++a) {
      gl_.EnableVertexAttribArray(kInstanceAttribute + a);
      gl_.VertexAttribDivisor(kInstanceAttribute + a, 1);
    }
    PointInstances(kind, 0);
  }
  gl_.BindVertexArray(0);
}

// Instance attributes start at `first`: ES 3.0 has no base-instance draw, so the
// translucent range is reached by moving the pointers instead.
void GlRenderer::PointInstances(MeshKind& kind, int first) {
  gl_.BindBuffer(GL_ARRAY_BUFFER, kind.instances);
  const std::size_t stride = kInstanceFloats * sizeof(float);
  const std::size_t base = static_cast<std::size_t>(first) * stride;
  for (GLuint a = 0; a < 5; ++a) {
    gl_.VertexAttribPointer(kInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE,
                            static_cast<GLsizei>(stride), Offset(base + a * 4 * sizeof(float)));
  }
  gl_.VertexAttribPointer(kInstanceAttribute + 5, 1, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(stride), Offset(base + 20 * sizeof(float)));
}

void GlRenderer::CreateUiLayer(UiLayer& layer) {
  gl_.GenVertexArrays(1, &layer.vao);
  gl_.BindVertexArray(layer.vao);
  gl_.GenBuffers(1, &layer.vertices);
  gl_.GenBuffers(1, &layer.indices);
  gl_.BindBuffer(GL_ARRAY_BUFFER, layer.vertices);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, layer.indices);
  const GLsizei stride = sizeof(UiVertex);
  for (GLuint a = 0; a < 6; ++a) gl_.EnableVertexAttribArray(a);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, uv)));
  gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(UiVertex, colour)));
  gl_.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, local)));
  gl_.VertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, shape)));
  gl_.VertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, mode)));
  gl_.BindVertexArray(0);
}

void GlRenderer::CreateTextures() {
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const PixelImage& atlas = sprites_.Image();
  gl_.GenTextures(1, &spriteTexture_);
  gl_.BindTexture(GL_TEXTURE_2D, spriteTexture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width, atlas.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, atlas.rgba.data());
  // Icons are drawn far below their painted size; one mip level a lookup is enough.
  gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  gl_.GenTextures(1, &glyphTexture_);
  gl_.BindTexture(GL_TEXTURE_2D, glyphTexture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs_.Size(), glyphs_.Size(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, glyphs_.Pixels().data());
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glyphs_.ClearDirty();
}

void GlRenderer::UploadGlyphs() {
  if (!glyphs_.Dirty()) return;
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.BindTexture(GL_TEXTURE_2D, glyphTexture_);
  const int first = glyphs_.DirtyBegin();
  gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, first, glyphs_.Size(), glyphs_.DirtyEnd() - first, GL_RED,
                    GL_UNSIGNED_BYTE,
                    glyphs_.Pixels().data() + static_cast<std::size_t>(first) * glyphs_.Size());
  glyphs_.ClearDirty();
}

void GlRenderer::UploadPictures(const UiLayer& layer) {
  for (const UiBatch& batch : layer.batches) {
    const PixelImage* image = Pictures::Get(batch.picture);
    if (!image || image->width <= 0 || image->height <= 0) continue;
    const std::size_t slot = static_cast<std::size_t>(batch.picture);
    if (pictureTextures_.size() <= slot) pictureTextures_.resize(slot + 1);
    PictureTex& tex = pictureTextures_[slot];
    const std::uint32_t version = Pictures::Version(batch.picture);
    if (tex.id && tex.version == version) continue;
    if (!tex.id) gl_.GenTextures(1, &tex.id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.BindTexture(GL_TEXTURE_2D, tex.id);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, image->rgba.data());
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    tex.version = version;
  }
}

GLuint GlRenderer::PictureTexture(int picture) const {
  if (picture < 0 || static_cast<std::size_t>(picture) >= pictureTextures_.size())
    return spriteTexture_;
  const PictureTex& tex = pictureTextures_[static_cast<std::size_t>(picture)];
  return tex.id && Pictures::Get(picture) ? tex.id : spriteTexture_;
}

void GlRenderer::BuildMeshes(const RenderFrame& frame) {
  for (MeshKind& kind : kinds_) {
    kind.instanceData.clear();
    kind.counts = {};
  }
  const auto planes = FrustumPlanes(frame.camera.projection * frame.camera.view);
  auto passOf = [](const MeshInstance& mesh) {
    const bool mirrored = glm::determinant(glm::mat3(mesh.model)) < 0;
    if (mesh.colour.a < 1.0f) return mirrored ? kTranslucentMirrored : kTranslucent;
    if (mirrored) return kMirrored;
    return SheetCut::IsFloor(mesh.model) ? kFloor : kOpaque;
  };
  // Opaque shapes nearest first: a software rasteriser then skips shading whatever a
  // nearer shape already covers (the ground under the town, walls behind houses).
  const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
  visible_.clear();
  pieces_.clear();
  floorBoxes_.clear();
  for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshInstance& mesh = frame.meshes[i];
    if (mesh.kind == ShapeKind::Box && mesh.colour.a >= 1.0f && SheetCut::IsFloor(mesh.model))
      floorBoxes_.push_back(i);
  }
  const std::size_t count = frame.meshes.size();
  auto meshAt = [&](std::size_t i) -> const MeshInstance& {
    return i < count ? frame.meshes[i] : pieces_[i - count];
  };
  auto consider = [&](std::size_t i) {
    const MeshInstance& mesh = meshAt(i);
    if (OutsideFrustum(planes, mesh.model)) return;
    // A floor is ordered by its top face: the town's slab goes before a wider ground
    // sheet just under it.
    const bool topFace = mesh.kind != ShapeKind::Plane && SheetCut::IsFloor(mesh.model);
    const glm::vec4 centre =
        viewProjection * (topFace ? mesh.model * glm::vec4(0, 0.5f, 0, 1) : mesh.model[3]);
    visible_.push_back({centre.w != 0 ? centre.z / centre.w : centre.z, i});
  };
  for (std::size_t i = 0; i < count; ++i) {
    const MeshInstance& mesh = frame.meshes[i];
    if (static_cast<unsigned>(mesh.kind) >= static_cast<unsigned>(kShapeKindCount) ||
        !(mesh.colour.a > 0.0f))
      continue;
    if (mesh.kind == ShapeKind::Plane && SheetCut::IsFloor(mesh.model) &&
        !OutsideFrustum(planes, mesh.model)) {
      // A ground sheet running through the town's slab: only what lies outside it is drawn.
      const std::size_t first = pieces_.size();
      bool cut = false;
      for (std::size_t box : floorBoxes_)
        if ((cut = SheetCut::Cut(mesh, frame.meshes[box], pieces_))) break;
      if (cut) {
        for (std::size_t p = first; p < pieces_.size(); ++p) consider(count + p);
        continue;
      }
    }
    consider(i);
  }
  std::sort(visible_.begin(), visible_.end());
  // Round shapes only a few pixels across (a figure's head and limbs) take the coarse
  // meshes: a software rasteriser pays for each vertex, and a dozen sides of a small
  // sphere show no better than eight.
  const float pixelsPerUnit = std::abs(frame.camera.projection[1][1]) * 0.5f *
                              static_cast<float>(std::max(frame.viewportSize.y, 1));
  auto Coarse = [&](const MeshInstance& mesh) {
    if (mesh.kind == ShapeKind::Box || mesh.kind == ShapeKind::Plane) return false;
    const float w = std::max((viewProjection * mesh.model[3]).w, 1e-6f);
    const float extent =
        std::max({glm::length(glm::vec3(mesh.model[0])), glm::length(glm::vec3(mesh.model[1])),
                  glm::length(glm::vec3(mesh.model[2]))});
    return extent * pixelsPerUnit / w < kCoarseBelowPixels;
  };
  // A face turned away from the eye is culled after its corners are shaded: a box, a
  // cylinder or a cone draws with a mesh of only the faces that may turn to it. The eye (or,
  // for a parallel projection, the way to it) is taken into each shape's own space, where
  // its faces are the unit cube's planes; a face within a hair of edge-on is kept.
  const glm::mat4 eyeToWorld = glm::inverse(frame.camera.view);
  const bool parallel = frame.camera.projection[2][3] == 0.0f;
  const glm::vec4 eye = parallel ? eyeToWorld[2] : eyeToWorld[3];
  auto KindOf = [&](const MeshInstance& mesh) -> std::size_t {
    const bool coarse = Coarse(mesh);
    const std::size_t whole = static_cast<std::size_t>(mesh.kind) +
                              (coarse ? static_cast<std::size_t>(kShapeKindCount) : 0);
    if (mesh.kind != ShapeKind::Box && mesh.kind != ShapeKind::Cylinder &&
        mesh.kind != ShapeKind::Cone)
      return whole;
    const glm::vec4 local = glm::inverse(mesh.model) * eye;
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z) ||
        !std::isfinite(local.w))
      return whole;
    constexpr float kEdgeOn = 1e-3f;
    // Outside the plane of a face at +0.5 (or -0.5) along an axis: the face may be seen.
    auto sees = [&](int axis, float side) {
      return parallel ? side * local[axis] > -kEdgeOn * glm::length(glm::vec3(local))
                      : side * local[axis] > 0.5f - kEdgeOn;
    };
    if (mesh.kind != ShapeKind::Box) {
      if (sees(1, -1.0f)) return whole;
      return static_cast<std::size_t>(kBottomlessFirst) + (mesh.kind == ShapeKind::Cone ? 2u : 0u) +
             (coarse ? 1u : 0u);
    }
    glm::ivec3 towards(0);
    for (int axis = 0; axis < 3; ++axis)
      towards[axis] = sees(axis, 1.0f) ? 1 : (sees(axis, -1.0f) ? 2 : 0);
    return static_cast<std::size_t>(kBoxFacesFirst + BoxFacesVariant(towards));
  };
  for (int pass = kOpaque; pass < kPassCount; ++pass) {
    // Blended shapes go the other way, farthest first, so nearer ones cover farther ones.
    const bool farthestFirst = pass >= kTranslucent;
    for (std::size_t n = 0; n < visible_.size(); ++n) {
      const std::size_t index = visible_[farthestFirst ? visible_.size() - 1 - n : n].second;
      const MeshInstance& mesh = meshAt(index);
      if (passOf(mesh) != pass) continue;
      MeshKind& kind = kinds_[KindOf(mesh)];
      const float* m = glm::value_ptr(mesh.model);
      kind.instanceData.insert(kind.instanceData.end(), m, m + 16);
      const float* c = glm::value_ptr(mesh.colour);
      kind.instanceData.insert(kind.instanceData.end(), c, c + 4);
      kind.instanceData.push_back(mesh.glow);
      ++kind.counts[pass];
    }
  }
  for (MeshKind& kind : kinds_) {
    if (kind.instanceData.empty()) continue;
    gl_.BindBuffer(GL_ARRAY_BUFFER, kind.instances);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(kind.instanceData.size() * sizeof(float)),
                   kind.instanceData.data(), GL_STREAM_DRAW);
  }
}

// Lowest order first, and within an order farthest first, by the ground point under each
// anchor: nearer plates cover farther ones, and the bar of a zombie in front of a building
// covers the building's plate, which stands high above the building and so nearer the
// camera. Each faces the camera unless it carries its own orientation.
void GlRenderer::BuildBillboards(const RenderFrame& frame) {
  billboardBatcher_.Clear();
  const glm::mat4& view = frame.camera.view;
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  std::vector<std::size_t> order(frame.billboards.size());
  std::iota(order.begin(), order.end(), 0);
  auto depth = [&](std::size_t i) {
    const glm::vec3& at = frame.billboards[i].anchor;
    return (view * glm::vec4(at.x, 0.0f, at.z, 1.0f)).z;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int oa = frame.billboards[a].order, ob = frame.billboards[b].order;
    return oa != ob ? oa < ob : depth(a) < depth(b);
  });
  // Plates that share no pixel on screen may be drawn in any order: their backs, icons and
  // labels then each draw in one batch of their own shading.
  const glm::vec2 half = glm::vec2(glm::max(frame.viewportSize, glm::ivec2(1))) * 0.5f;
  glm::mat4 ndcToPixels(1.0f);
  ndcToPixels[0][0] = half.x;
  ndcToPixels[1][1] = half.y;
  ndcToPixels[3] = glm::vec4(half, 0.0f, 1.0f);
  const glm::mat4 toPixels = ndcToPixels * frame.camera.projection * view;
  for (std::size_t i : order) {
    const WorldBillboard& board = frame.billboards[i];
    UiPlacement placement;
    placement.origin = board.anchor;
    placement.axisX = (board.faceCamera ? right : board.orientation[0]) * board.scale;
    placement.axisY = (board.faceCamera ? up : board.orientation[1]) * board.scale;
    placement.useClip = false;
    placement.toPixels = toPixels;
    billboardBatcher_.SetPlacement(placement);
    for (const UiItem& item : board.items) billboardBatcher_.Add(item);
  }
}

void GlRenderer::UploadUi(UiLayer& layer, const UiBatcher& batcher) {
  layer.batches = batcher.Batches();
  if (batcher.Indices().empty()) return;
  gl_.BindVertexArray(0);
  gl_.BindBuffer(GL_ARRAY_BUFFER, layer.vertices);
  gl_.BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batcher.Vertices().size() * sizeof(UiVertex)),
                 batcher.Vertices().data(), GL_STREAM_DRAW);
  gl_.BindVertexArray(layer.vao);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batcher.Indices().size() * sizeof(std::uint32_t)),
                 batcher.Indices().data(), GL_STREAM_DRAW);
  gl_.BindVertexArray(0);
}

void GlRenderer::Draw(const RenderFrame& frame) {
  viewport_ = glm::max(frame.viewportSize, glm::ivec2(1));
  clearColour_ = frame.clearColour;
  viewProjection_ = frame.camera.projection * frame.camera.view;
  const float length = glm::length(frame.light.direction);
  lightDirection_ = length > 0 ? frame.light.direction / length : glm::vec3(0, -1, 0);
  lightColour_ = frame.light.colour * std::max(frame.light.intensity, 0.0f);
  ambient_ = frame.light.ambient;

  BuildMeshes(frame);
  BuildBillboards(frame);
  screenBatcher_.Clear();
  for (const UiItem& item : frame.ui) screenBatcher_.Add(item);
  UploadGlyphs();  // after batching: the batchers bake glyphs seen for the first time
  UploadUi(billboardLayer_, billboardBatcher_);
  UploadUi(screenLayer_, screenBatcher_);
  UploadPictures(screenLayer_);
  stats_.uiVertices =
      static_cast<int>(screenBatcher_.Vertices().size() + billboardBatcher_.Vertices().size());
  stats_.meshInstances = 0;
  for (const MeshKind& kind : kinds_)
    for (int count : kind.counts) stats_.meshInstances += count;
  haveFrame_ = true;
  Issue();
}

void GlRenderer::Issue() {
  stats_.drawCalls = 0;
  gl_.Viewport(0, 0, viewport_.x, viewport_.y);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.ClearColor(clearColour_.r, clearColour_.g, clearColour_.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!Ok()) return;

  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Disable(GL_BLEND);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  gl_.UseProgram(meshProgram_->Id());
  gl_.UniformMatrix4fv(meshProgram_->Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection_));
  gl_.Uniform3fv(meshProgram_->Uniform("uLightDirection"), 1, glm::value_ptr(lightDirection_));
  gl_.Uniform3fv(meshProgram_->Uniform("uLightColour"), 1, glm::value_ptr(lightColour_));
  gl_.Uniform3fv(meshProgram_->Uniform("uAmbient"), 1, glm::value_ptr(ambient_));
  IssueMeshes(kOpaque);
  gl_.FrontFace(GL_CW);
  IssueMeshes(kMirrored);
  gl_.FrontFace(GL_CCW);
  IssueMeshes(kFloor);
  gl_.Enable(GL_BLEND);
  gl_.DepthMask(GL_FALSE);
  IssueMeshes(kTranslucent);
  gl_.FrontFace(GL_CW);
  IssueMeshes(kTranslucentMirrored);
  gl_.FrontFace(GL_CCW);
  gl_.Disable(GL_CULL_FACE);

  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, spriteTexture_);
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, glyphTexture_);
  gl_.ActiveTexture(GL_TEXTURE0);
  IssueUi(billboardLayer_, viewProjection_, false);
  gl_.Disable(GL_DEPTH_TEST);
  const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(viewport_.x), 0.0f,
                                      static_cast<float>(viewport_.y), -1.0f, 1.0f);
  IssueUi(screenLayer_, pixels, true);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.BindVertexArray(0);
}

void GlRenderer::IssueMeshes(int pass) {
  for (MeshKind& kind : kinds_) {
    const int count = kind.counts[pass];
    if (count == 0 || kind.indexCount == 0) continue;
    int first = 0;
    for (int p = 0; p < pass; ++p) first += kind.counts[p];
    gl_.BindVertexArray(kind.vao);
    PointInstances(kind, first);
    gl_.DrawElementsInstanced(GL_TRIANGLES, kind.indexCount, GL_UNSIGNED_SHORT, Offset(0), count);
    ++stats_.drawCalls;
  }
}

void GlRenderer::IssueUi(const UiLayer& layer, const glm::mat4& matrix, bool scissor) {
  if (layer.batches.empty()) return;
  for (const auto& program : uiPrograms_) {
    gl_.UseProgram(program->Id());
    gl_.UniformMatrix4fv(program->Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(matrix));
    gl_.Uniform1i(program->Uniform("uSprites"), 0);
    gl_.Uniform1i(program->Uniform("uGlyphs"), 1);
  }
  gl_.BindVertexArray(layer.vao);
  int bound = -1;
  int boundPicture = -1;  // the atlas
  bool clipped = false;
  for (const UiBatch& batch : layer.batches) {
    if (batch.indexCount == 0) continue;
    if (scissor && batch.clip) {
      const PixelRect& c = *batch.clip;
      if (!clipped) gl_.Enable(GL_SCISSOR_TEST);
      clipped = true;
      gl_.Scissor(static_cast<GLint>(c.x), static_cast<GLint>(c.y),
                  static_cast<GLsizei>(std::max(c.w, 0.0f)),
                  static_cast<GLsizei>(std::max(c.h, 0.0f)));
    } else if (clipped) {
      gl_.Disable(GL_SCISSOR_TEST);
      clipped = false;
    }
    const int shading = static_cast<int>(batch.shading);
    if (shading != bound) gl_.UseProgram(uiPrograms_[static_cast<std::size_t>(shading)]->Id());
    bound = shading;
    if (batch.picture != boundPicture) {
      gl_.BindTexture(GL_TEXTURE_2D, PictureTexture(batch.picture));
      boundPicture = batch.picture;
    }
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                     Offset(batch.firstIndex * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  if (boundPicture != -1) gl_.BindTexture(GL_TEXTURE_2D, spriteTexture_);
}

bool GlRenderer::ReadPixels(PixelImage& out) {
  if (!haveFrame_) return false;
  Issue();
  out = PixelImage(viewport_.x, viewport_.y);
  std::vector<std::uint8_t> rows(out.rgba.size());
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, viewport_.x, viewport_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom-up; images are stored top-down. The window is opaque.
  const std::size_t stride = static_cast<std::size_t>(viewport_.x) * 4;
  for (int y = 0; y < viewport_.y; ++y) {
    std::copy_n(&rows[static_cast<std::size_t>(viewport_.y - 1 - y) * stride], stride,
                &out.rgba[static_cast<std::size_t>(y) * stride]);
  }
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return gl_.GetError() == GL_NO_ERROR;
}

glm::vec2 GlRenderer::MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold,
                                  float wrapWidth) const {
  return fonts_.Layout().Measure(runs, fontSize, bold, wrapWidth);
}

}  // namespace stk
