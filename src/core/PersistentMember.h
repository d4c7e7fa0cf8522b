#pragma once
// One member of a holder of persistent fields, as SaveData lists its own members in
// declaration order: a single field (keyed by the member name) or a sequence of fields
// (keyed "name-0", "name-1", ...). Members that hold nothing are skipped.
#include <string>
#include <vector>

namespace stk {

class SBase;

struct PersistentMember {
  std::string name;
  std::vector<SBase*> fields;
  bool sequence = false;

  static PersistentMember Single(std::string name, SBase* field) {
    return {std::move(name), {field}, false};
  }
  static PersistentMember Sequence(std::string name, std::vector<SBase*> fields) {
    return {std::move(name), std::move(fields), true};
  }

  // Gives every field its key: the member name, or the name, "-" and the index.
  void InitFields() const;
};

}  // namespace stk
