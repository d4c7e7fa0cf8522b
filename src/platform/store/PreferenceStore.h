#pragma once
// The game's persistent key-value store of preferences: integer, float and string entries.
//
// A getter returns nullopt when the key is absent and also when the stored entry does not
// hold a valid value of the asked type (an entry of another type, text where a number
// belongs, a non-finite float, an integer outside 32 bits); the caller decides what a bad
// entry means and names the key in its log line.
//
// A setter returns true when the value has been committed. Non-finite floats are refused
// (false, an error line, the old entry kept): they could never be read back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stk {

enum class PrefType { Int, Float, String };

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool HasKey(std::string_view key) = 0;
  virtual std::optional<PrefType> TypeOf(std::string_view key) = 0;
  virtual std::optional<int> GetInt(std::string_view key) = 0;
  virtual std::optional<float> GetFloat(std::string_view key) = 0;
  virtual std::optional<std::string> GetString(std::string_view key) = 0;

  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;

  // True after a write failed to reach storage, false again after one succeeded.
  virtual bool WritesFailing() const = 0;

  virtual bool DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every key, in byte order.
  virtual std::vector<std::string> Keys() = 0;

 protected:
  // Logs and returns true when value is NaN or infinite.
  static bool RefuseNonFinite(std::string_view key, float value);
};

}  // namespace stk
