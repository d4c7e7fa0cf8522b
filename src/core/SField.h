#pragma once
// A persistent field of one value type: reads its key once in Init, writes it again at every
// assignment, and announces each assignment on OnChange.
//
// Stored forms: int -> integer entry; float -> float entry; string -> string entry; bool ->
// integer 1 or 0 (only 1 reads back as true); DateTime -> string "MM/dd/yyyy-HH:mm:ss"
// (whole seconds); a record -> string with the JSON of its fields.
//
// A stored entry that cannot be read back (wrong type, a date text that does not parse)
// is reported with its key and left alone: the field keeps its default and the entry is
// only replaced by the next assignment.
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/SBase.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/DateTime.h"
#include "platform/store/PreferenceStore.h"

namespace stk {

inline constexpr std::string_view kDateTimeFormat = "MM/dd/yyyy-HH:mm:ss";

// Scene-bound listeners of a date field receive the date in its stored text form.
inline BindArg ToBindArg(const DateTime& v) { return v.ToString(kDateTimeFormat); }

template <class T>
class SField : public SBase {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                    std::is_same_v<T, DateTime> || Record<T>,
                "a persistent field holds int, float, string, bool, DateTime or a record");

 public:
  static constexpr std::string_view dateTimeFormat = kDateTimeFormat;
  static constexpr std::string_view kReferenceWarning =
      "You change no value type SField (can loose data), better change his fiels[!!!]";

  SField() : value() {}
  explicit SField(T defaultValue) : value(std::move(defaultValue)) {}

  void Init(const std::string& ownPrefix) override {
    SBase::Init(ownPrefix);
    Load();
  }
  // The default is what an absent key gets; a present key replaces it.
  void Init(const std::string& ownPrefix, T defaultValue) {
    value = std::move(defaultValue);
    Init(ownPrefix);
  }

  void Load() override {
    PreferenceStore* store = Store();
    if (!store) return;
    if (!store->HasKey(_ownPrefix)) {
      Save();
      return;
    }
    if (std::optional<T> read = Read(*store)) {
      value = std::move(*read);
    } else {
      Log::Error("Stored value of \"" + _ownPrefix + "\" cannot be read as " +
                 std::string(TypeName()) + "; keeping " + Describe() + " [!!!]");
    }
  }

  // A field without a key was never initialised and has nowhere to go.
  void Save() override {
    PreferenceStore* store = Store();
    if (!store || _ownPrefix.empty()) return;
    Write(*store);
  }

  // For an owner that knows the range its stored value must lie in, right after Init: a
  // value outside [lo, hi] (a save edited or written by another version) is named in one
  // error line and replaced by the nearest bound, so no count, loop or sum is ever sized by
  // it. The stored entry is left until the next assignment. True when the value was kept.
  bool KeepWithin(T lo, T hi) requires(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                                       std::is_same_v<T, DateTime>) {
    if (hi < lo) hi = lo;
    T kept = value < lo ? lo : (hi < value ? hi : value);
    if constexpr (std::is_same_v<T, float>) {
      if (value != value) kept = lo;  // NaN compares false with everything
    }
    if (kept == value) return true;
    Log::Error("Stored value of \"" + _ownPrefix + "\" is " + Show(value) + ", outside " +
               Show(lo) + " to " + Show(hi) + "; using " + Show(kept) + " [!!!]");
    value = kept;
    return false;
  }

  const T& Value() const { return value; }
  // Written through at once, also when v equals the old value.
  void SetValue(T v) {
    value = std::move(v);
    Save();
    if constexpr (!IsValueType()) Log::Info(kReferenceWarning);
    OnChange.Invoke(value);
  }
  // Direct access: neither saved nor announced until the next Save or assignment.
  T& Ref() { return value; }

  Event<T> OnChange;

 private:
  static constexpr bool IsValueType() {
    return std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
           std::is_same_v<T, DateTime>;
  }
  static PreferenceStore* Store() { return Engine::Get().Service<PreferenceStore>(); }

  static std::string_view TypeName() {
    if constexpr (std::is_same_v<T, int>)
      return "int";
    else if constexpr (std::is_same_v<T, float>)
      return "float";
    else if constexpr (std::is_same_v<T, std::string>)
      return "string";
    else if constexpr (std::is_same_v<T, bool>)
      return "bool";
    else if constexpr (std::is_same_v<T, DateTime>)
      return "date \"MM/dd/yyyy-HH:mm:ss\"";
    else
      return "record";
  }

  static std::string Show(const T& v) {
    if constexpr (std::is_same_v<T, DateTime>)
      return v.ToString(dateTimeFormat);
    else if constexpr (std::is_same_v<T, float>)
      return fmt::format("{}", v);
    else if constexpr (std::is_arithmetic_v<T>)
      return std::to_string(v);
    else
      return {};
  }

  std::string Describe() const {
    if constexpr (std::is_same_v<T, std::string>)
      return "\"" + value + "\"";
    else if constexpr (std::is_same_v<T, bool>)
      return value ? "true" : "false";
    else if constexpr (std::is_same_v<T, DateTime>)
      return value.ToString(dateTimeFormat);
    else if constexpr (std::is_arithmetic_v<T>)
      return std::to_string(value);
    else
      return "the default";
  }

  // The type tests run in the order int, float, string, bool, DateTime, record.
  std::optional<T> Read(PreferenceStore& store) const {
    if constexpr (std::is_same_v<T, int>) {
      return store.GetInt(_ownPrefix);
    } else if constexpr (std::is_same_v<T, float>) {
      return store.GetFloat(_ownPrefix);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return store.GetString(_ownPrefix);
    } else if constexpr (std::is_same_v<T, bool>) {
      std::optional<int> i = store.GetInt(_ownPrefix);
      if (!i) return std::nullopt;
      return *i == 1;
    } else if constexpr (std::is_same_v<T, DateTime>) {
      std::optional<std::string> text = store.GetString(_ownPrefix);
      if (!text) return std::nullopt;
      return DateTime::ParseExact(*text, dateTimeFormat);
    } else {
      std::optional<std::string> text = store.GetString(_ownPrefix);
      if (!text) return std::nullopt;
      auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
      if (j.is_discarded() || !j.is_object()) return std::nullopt;
      T record{};
      ReadContext ctx(_ownPrefix);
      ReadFields(RecordType<T>(), &record, j, ctx);
      if (!ctx.Ok()) return std::nullopt;
      return record;
    }
  }

  void Write(PreferenceStore& store) const {
    if constexpr (std::is_same_v<T, int>) {
      store.SetInt(_ownPrefix, value);
    } else if constexpr (std::is_same_v<T, float>) {
      store.SetFloat(_ownPrefix, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      store.SetString(_ownPrefix, value);
    } else if constexpr (std::is_same_v<T, bool>) {
      store.SetInt(_ownPrefix, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, DateTime>) {
      store.SetString(_ownPrefix, value.ToString(dateTimeFormat));
    } else {
      WriteContext ctx;
      store.SetString(_ownPrefix, WriteFields(RecordType<T>(), &value, ctx).dump());
    }
  }

  T value;
};

}  // namespace stk
