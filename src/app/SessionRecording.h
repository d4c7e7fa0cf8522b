#pragma once
// The file of a recorded session: JSON Lines. The first line gives the start conditions
// (seed, UTC time, screen size, the built-in player's settings and every row of the save as
// it was), then one line per input event with the number of the frame it reached the
// pointer system in, and last the number of frames and the state dump the session ended in.
//
//   {"recording":"stockade session","version":1,"seed":7,"utc":"2026-01-01T00:00:00Z",
//    "size":[1280,720],"autoplay":false,"noRepairs":false,"save":[["TutorGameDone","int",1]]}
//   {"frame":12,"pointer":[0,640.0,360.0,"down"]}
//   {"frame":30,"size":[1000,700]}
//   {"frame":41,"back":true}
//   {"end":600,"dump":{...}}
//
// Each line is flushed as it is written, so the recording of a session that crashed still
// plays back up to its last input.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/InputQueue.h"
#include "platform/store/PreferenceStore.h"

namespace stk {

struct SavedRow {
  std::string key;
  PrefType type = PrefType::Int;
  nlohmann::ordered_json value;  // a whole number, a number or a text, after type
};

struct RecordedEvent {
  enum class Kind { Pointer, Size, Back };
  std::int64_t frame = 0;
  Kind kind = Kind::Pointer;
  PointerSample pointer;
  int width = 0, height = 0;
};

struct SessionRecording {
  static constexpr const char* kMagic = "stockade session";
  static constexpr int kVersion = 1;

  std::uint64_t seed = 0;
  std::string utc;
  int width = 0, height = 0;
  bool autoplay = false;
  bool noRepairs = false;
  bool cheats = false;  // the debug panel was shown (--cheats)
  std::vector<SavedRow> save;
  std::vector<RecordedEvent> events;     // in frame order
  std::optional<std::int64_t> endFrame;  // absent when the session did not end normally
  std::optional<nlohmann::ordered_json> endDump;

  // Line texts, without the newline.
  std::string HeaderLine() const;
  static std::string EventLine(const RecordedEvent& event);
  static std::string EndLine(std::int64_t frames, const nlohmann::ordered_json& dump);

  // The whole file; errors name the file, the line and what was wrong.
  static std::optional<SessionRecording> Load(const std::string& path, std::string& error);
  static std::optional<SessionRecording> Parse(const std::string& text, const std::string& name,
                                               std::string& error);
};

}  // namespace stk
