#include "core/SBase.h"

#include <algorithm>

#include "core/SaveData.h"

namespace stk {

SBase::SBase(const SBase& other) : _ownPrefix(other._ownPrefix) {
  if (other.listed_) {
    SaveData::AllData().push_back(this);
    listed_ = true;
  }
}

SBase& SBase::operator=(const SBase& other) {
  if (this == &other) return *this;
  _ownPrefix = other._ownPrefix;
  if (other.listed_ && !listed_) {
    SaveData::AllData().push_back(this);
    listed_ = true;
  }
  return *this;
}

// The registry holds plain pointers: a field that goes away (a building of an unloaded
// level) leaves it, so the registry never names a destroyed field.
SBase::~SBase() {
  if (listed_) std::erase(SaveData::AllData(), this);
}

void SBase::Init(const std::string& ownPrefix) {
  _ownPrefix = ownPrefix;
  SaveData::AllData().push_back(this);
  listed_ = true;
}

}  // namespace stk
