#pragma once
// The common face of everything that fights: citizens and zombies.
namespace stk {

class IHealth {
 public:
  virtual ~IHealth() = default;

  virtual bool IsAlive() const = 0;
  virtual void TakeDamage(float damage) = 0;
  virtual void Die() = 0;
};

}  // namespace stk
