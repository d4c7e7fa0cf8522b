/*
 * Works out world matrix, rotation and position on demand from the parent chain. The local setters
 * store a value and call MarkDirty, which flags this node and the subtree below it; a getter that
 * finds its flag set asks the parent first, then clears that flag. It also calls ChildRefreshed,
 * so that the parent's next MarkDirty descends again instead of stopping at childrenMarked_. The
 * world-space setters convert into the parent's space and then go through the local ones.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace stk {

void Transform::MarkDirty() {
  // A child refreshes by asking its parent for a matrix or rotation, which clears a flag here;
  // with all three set, nothing below can be fresh.
  if (dirty_ && rotationDirty_ && positionDirty_) return;  // its children are stale already
  dirty_ = true;
  rotationDirty_ = true;
  positionDirty_ = true;
  if (childrenMarked_) return;
  for (Transform* c : children_) c->MarkDirty();
  childrenMarked_ = true;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
  // mat4_cast expects a unit quaternion; without this, stray length would distort the world
  // matrix.
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(glm::quat(glm::radians(degrees)));
}
glm::vec3 Transform::LocalEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation_));
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    // Acts on a point from right to left: scale, rotate, move, then the parent's matrix.
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
    inverseDirty_ = true;
    ChildRefreshed();
  }
  return world_;
}

const glm::mat4& Transform::WorldToLocal() const {
  // Must run before the flag is tested, since a rebuild in LocalToWorld is what sets
  // inverseDirty_.
  const glm::mat4& world = LocalToWorld();
  if (inverseDirty_) {
    worldInverse_ = glm::inverse(world);
    inverseDirty_ = false;
  }
  return worldInverse_;
}

// A walker's position is asked for every frame after it moved, its whole matrix seldom: the
// last column of the world matrix alone, worked out with the very sums LocalToWorld makes for
// it (translate, rotate and scale leave the local column at the position plus 0), so both
// give the same bits.
glm::vec3 Transform::Position() const {
  if (!dirty_) return glm::vec3(world_[3]);
  if (positionDirty_) {
    const glm::vec4 local(localPosition_ + 0.0f, 1.0f);
    if (parent_) {
      const glm::mat4& p = parent_->LocalToWorld();
      worldPosition_ =
          glm::vec3(p[0] * local[0] + p[1] * local[1] + p[2] * local[2] + p[3] * local[3]);
    } else {
      worldPosition_ = glm::vec3(local);
    }
    positionDirty_ = false;
    ChildRefreshed();
  }
  return worldPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

const glm::quat& Transform::Rotation() const {
  if (rotationDirty_) {
    // Multiplies quaternions rather than taking the matrix apart, so no scale from the chain gets
    // in.
    worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    rotationDirty_ = false;
    ChildRefreshed();
  }
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  // The inverse cancels the parent's share: under a parent turned 90 degrees about Y, a world turn
  // of 120 degrees about Y is stored as 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::LossyScale() const {
  // Multiplies axis by axis and ignores rotations between the levels; nothing is cached, so each
  // call walks to the root.
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  // A target closer than 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // A direction nearly parallel to up leaves the sideways axis undefined; with the default up this
  // happens when looking straight up or down, and +Z takes its place.
  glm::vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
  // quatLookAt looks down -Z; our forward is +Z.
  SetRotation(glm::quatLookAtLH(dir, u));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent from this node's own subtree would close a loop, and the walks up the chain would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // Read before the detach, while the old chain still defines them.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(pos);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rot);
      // A world scale of 6 under a parent scale of 2 is stored as 3. Where the parent's axis is 0
      // no factor fits, and the world scale is stored unchanged.
      glm::vec3 ps = parent_->LossyScale();
      localScale_ =
          glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                    ps.z != 0 ? scale.z / ps.z : scale.z);
    } else {
      localPosition_ = pos;
      localRotation_ = rot;
      localScale_ = scale;
    }
  }
  // The new parent may already have childrenMarked_ set, so this node must go stale now or that
  // parent's next move would pass it by.
  MarkDirty();
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts among the other siblings, as this one is already out: in [A, B, C], moving A
  // to 2 gives [B, C, A], and larger values end there too.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk starts at this node, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace stk
