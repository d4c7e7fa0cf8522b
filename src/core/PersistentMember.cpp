/*
 * Derives preference keys from a member's name and initialises its fields; null sequence entries
 * still use up their index.
 */
#include "core/PersistentMember.h"

#include "core/SBase.h"

namespace stk {

void PersistentMember::InitFields() const {
  if (!sequence) {
    if (!fields.empty() && fields.front()) fields.front()->Init(name);
    return;
  }
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (fields[k]) fields[k]->Init(name + "-" + std::to_string(k));
  }
}

}  // namespace stk
