#pragma once
// A local outbox for the outside services: one JSON object per line, each stamped with a
// leading "utc" member. Lines go to a file (appended and flushed one by one, so a crash
// loses nothing already sent) or, with an empty path, stay in memory where tests read them.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/DateTime.h"

namespace stk {

class Outbox {
 public:
  // path empty: memory only.
  Outbox(std::function<DateTime()> now, std::string path = {});

  // Writes {"utc": <now>, ...members of fields in their order}.
  void Write(const nlohmann::ordered_json& fields);

  bool IsMemoryOnly() const { return path_.empty(); }
  const std::string& Path() const { return path_; }
  // The lines written so far (memory only; a file outbox keeps none).
  const std::vector<std::string>& Lines() const { return lines_; }
  int LineCount() const { return count_; }
  bool WritesFailing() const { return failing_; }
  void Clear();

 private:
  void Append(const std::string& line);

  std::function<DateTime()> now_;
  std::string path_;
  std::ofstream file_;
  std::vector<std::string> lines_;
  int count_ = 0;
  bool failing_ = false;
};

}  // namespace stk
