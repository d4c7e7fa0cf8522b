#pragma once
// Root of every persistent field: a value bound to one preference key. The key is given by
// the owner in Init; from then on the field is listed in SaveData::AllData.
#include <string>

namespace stk {

class SBase {
 public:
  SBase() = default;
  // A copy of an initialised field is an initialised field: it keeps the key and is listed.
  SBase(const SBase& other);
  SBase& operator=(const SBase& other);
  virtual ~SBase();

  // Stores the whole key (not a prefix, despite the name) and lists the field.
  virtual void Init(const std::string& ownPrefix);
  virtual void Save() {}
  virtual void Load() {}

  const std::string& GetPrefix() const { return _ownPrefix; }

 protected:
  std::string _ownPrefix;

 private:
  bool listed_ = false;
};

}  // namespace stk
