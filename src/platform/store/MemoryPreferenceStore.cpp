/*
 * Keeps typed entries in an ordered map of variants, so an entry's type is the alternative its
 * variant holds. The getters go through Find and convert nothing: an int entry asked for as a
 * float gives nullopt, like an absent key. The setters go through Store, which alone updates the
 * write count and the failure flag.
 */
#include "platform/store/MemoryPreferenceStore.h"

namespace stk {

const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) { return Find(key) != nullptr; }

std::optional<PrefType> MemoryPreferenceStore::TypeOf(std::string_view key) {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  // The variant's alternatives stand in PrefType's order, so index 1 (float) casts to
  // PrefType::Float; reorder both together.
  return static_cast<PrefType>(v->index());
}

std::optional<int> MemoryPreferenceStore::GetInt(std::string_view key) {
  const Value* v = Find(key);
  if (!v || !std::holds_alternative<int>(*v)) return std::nullopt;
  return std::get<int>(*v);
}

std::optional<float> MemoryPreferenceStore::GetFloat(std::string_view key) {
  const Value* v = Find(key);
  if (!v || !std::holds_alternative<float>(*v)) return std::nullopt;
  return std::get<float>(*v);
}

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view key) {
  const Value* v = Find(key);
  if (!v || !std::holds_alternative<std::string>(*v)) return std::nullopt;
  return std::get<std::string>(*v);
}

bool MemoryPreferenceStore::Store(std::string_view key, Value value) {
  // A refused write leaves the old entry and the count as they were; the flag stays up until a
  // later write succeeds.
  if (failWrites_) {
    writesFailing_ = true;
    return false;
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    // Assigning the whole variant may also change the entry's type.
    it->second = std::move(value);
  }
  writesFailing_ = false;
  ++writes_;
  return true;
}

bool MemoryPreferenceStore::SetInt(std::string_view key, int value) { return Store(key, value); }

bool MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
  if (RefuseNonFinite(key, value)) return false;
  return Store(key, value);
}

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Store(key, std::string(value));
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

void MemoryPreferenceStore::DeleteAll() { entries_.clear(); }

std::vector<std::string> MemoryPreferenceStore::Keys() {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  // The map iterates in std::string order, which is the byte order callers expect.
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

}  // namespace stk
