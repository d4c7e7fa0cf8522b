/*
 * Setters call this check before storing, so a NaN or infinity is logged and the old entry stays.
 */
#include "platform/store/PreferenceStore.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace stk {

bool PreferenceStore::RefuseNonFinite(std::string_view key, float value) {
  if (std::isfinite(value)) return false;
  Log::Error("Refused to store a non-finite float under the key \"" + std::string(key) + "\"");
  return true;
}

}  // namespace stk
