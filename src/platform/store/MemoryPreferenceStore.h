#pragma once
// A preference store that lives in memory only, with the same rules as the file store.
// Tests use it; SetWritesFail lets them see how the game copes with a failing disk.
#include <map>
#include <string>
#include <variant>

#include "platform/store/PreferenceStore.h"

namespace stk {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool HasKey(std::string_view key) override;
  std::optional<PrefType> TypeOf(std::string_view key) override;
  std::optional<int> GetInt(std::string_view key) override;
  std::optional<float> GetFloat(std::string_view key) override;
  std::optional<std::string> GetString(std::string_view key) override;

  bool SetInt(std::string_view key, int value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;

  bool WritesFailing() const override { return writesFailing_; }

  bool DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() override;

  // While on, every set fails and stores nothing.
  void SetWritesFail(bool fail) { failWrites_ = fail; }
  int WriteCount() const { return writes_; }

 private:
  using Value = std::variant<int, float, std::string>;
  bool Store(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  std::map<std::string, Value, std::less<>> entries_;
  bool failWrites_ = false;
  bool writesFailing_ = false;
  int writes_ = 0;
};

}  // namespace stk
