#pragma once
// Wraps a store and journals every set to a file, one line before and one after the commit:
//   B <key> <type> <value>    the write is about to be committed
//   A <key>                   it was committed
// The crash harness kills the game at random moments and checks that every key holds the
// value of its last committed write, or of the one write that was in flight.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace stk {

class TracingPreferenceStore : public PreferenceStore {
 public:
  TracingPreferenceStore(std::unique_ptr<PreferenceStore> inner, const std::string& journalPath);
  ~TracingPreferenceStore() override;

  bool HasKey(std::string_view key) override { return inner_->HasKey(key); }
  std::optional<PrefType> TypeOf(std::string_view key) override { return inner_->TypeOf(key); }
  std::optional<int> GetInt(std::string_view key) override { return inner_->GetInt(key); }
  std::optional<float> GetFloat(std::string_view key) override { return inner_->GetFloat(key); }
  std::optional<std::string> GetString(std::string_view key) override {
    return inner_->GetString(key);
  }

  bool SetInt(std::string_view key, int value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;

  bool WritesFailing() const override { return inner_->WritesFailing(); }
  bool DeleteKey(std::string_view key) override { return inner_->DeleteKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  std::vector<std::string> Keys() override { return inner_->Keys(); }

 private:
  void Before(std::string_view key, const char* type, const std::string& value);
  void After(std::string_view key, bool ok);

  std::unique_ptr<PreferenceStore> inner_;
  std::FILE* journal_ = nullptr;
};

}  // namespace stk
