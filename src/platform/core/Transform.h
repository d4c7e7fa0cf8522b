#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with ordered
// children. World values are computed from the parent chain and cached.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace stk {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject* Object() const { return owner_; }

  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  const glm::quat& Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LossyScale() const;

  const glm::mat4& LocalToWorld() const;
  const glm::mat4& WorldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 Forward() const;  // +Z
  glm::vec3 Right() const;    // +X
  glm::vec3 Up() const;       // +Y
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  Transform* Parent() const { return parent_; }
  // Keeps the world position, rotation and scale when worldPositionStays.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(std::size_t i) const { return children_[i]; }
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class SceneObject;
  friend class Scene;
  void MarkDirty();
  void DetachFromParent();
  // A child has worked out one of its world values again: it is no longer known stale.
  void ChildRefreshed() const {
    if (parent_) parent_->childrenMarked_ = false;
  }

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  mutable glm::mat4 world_{1};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable glm::vec3 worldPosition_{0};
  // A stale world value is worked out again when next asked for. A transform whose values
  // are all stale has a whole subtree of stale values below it.
  mutable bool dirty_ = true;
  mutable bool rotationDirty_ = true;
  mutable bool positionDirty_ = true;  // world position alone, while world_ is stale
  // Every child is known to be stale already: moving this transform again need not visit
  // them (walkers are moved every frame; their 10 to 17 parts are seldom looked at).
  mutable bool childrenMarked_ = false;
  // The inverse of world_, made when first asked for after world_ changed (walkers are
  // placed every frame under parents that stay put).
  mutable glm::mat4 worldInverse_{1};
  mutable bool inverseDirty_ = true;
};

}  // namespace stk
