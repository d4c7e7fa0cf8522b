/*
 * Translates between a SessionRecording and its JSON text. HeaderLine, EventLine and EndLine write
 * one line each; Parse reads them back, handing the first line that is not blank to ReadHeader and
 * later ones to ReadEvent, unless they hold the end. The readers return a fault text, empty when
 * all is well; Parse adds the name and line number to it and gives up at the first one. Code that
 * replays a recording relies on these checks of type and range.
 */
#include "app/SessionRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/services/DateTime.h"

namespace stk {
namespace {

using json = nlohmann::ordered_json;
using ojson = nlohmann::ordered_json;

constexpr int kMaxSide = 16384;

const char* PhaseName(PointerSample::Phase phase) {
  switch (phase) {
    case PointerSample::Phase::Down:
      return "down";
    case PointerSample::Phase::Move:
      return "move";
    case PointerSample::Phase::Up:
      return "up";
  }
  return "down";
}

const char* TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "int";
}

// The parser makes 3.0 a float, so it does not count as whole; 3 and -3 do.
bool WholeNumber(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// The range is checked on the wide values, before they are narrowed to int: [1280, 720] passes,
// [0, 720] and [16385, 720] fail. On failure w and h keep their old values.
bool ReadSize(const json& v, int& w, int& h) {
  if (!v.is_array() || v.size() != 2 || !WholeNumber(v[0]) || !WholeNumber(v[1])) return false;
  long long a = v[0].get<long long>(), b = v[1].get<long long>();
  if (a < 1 || b < 1 || a > kMaxSide || b > kMaxSide) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// Fills row as it goes, so after a false result it may be half set and has to be thrown away. The
// value's JSON type must fit the named type, because SessionControl::Start later calls get on it
// by that type.
bool ReadRow(const json& v, SavedRow& row) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_string() || !v[1].is_string()) return false;
  row.key = v[0].get<std::string>();
  std::string type = v[1].get<std::string>();
  row.value = v[2];
  if (row.key.empty()) return false;
  if (type == "int") {
    row.type = PrefType::Int;
    return WholeNumber(v[2]);
  }
  if (type == "float") {
    row.type = PrefType::Float;
    return v[2].is_number();
  }
  if (type == "string") {
    row.type = PrefType::String;
    return v[2].is_string();
  }
  return false;
}

// What is wrong with the header, or empty.
std::string ReadHeader(const json& j, SessionRecording& r) {
  if (!j.is_object() || j.value("recording", std::string()) != SessionRecording::kMagic) {
    return "not a recorded session (the first line names none)";
  }
  if (!j.contains("version") || j["version"] != SessionRecording::kVersion) {
    return "recorded by another version of the format (this program reads version " +
           std::to_string(SessionRecording::kVersion) + ")";
  }
  // Parsed numbers count as unsigned only when written without a minus sign or fraction, so -1 and
  // 7.0 are both refused.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) {
    return "seed: expected a whole number >= 0";
  }
  r.seed = j["seed"].get<std::uint64_t>();
  // SessionControl parses this text again for the simulated clock, so a time that cannot be read
  // must stop here.
  if (!j.contains("utc") || !j["utc"].is_string() ||
      !DateTime::ParseIso8601(j["utc"].get<std::string>())) {
    return "utc: expected a UTC time like 2026-01-01T00:00:00Z";
  }
  r.utc = j["utc"].get<std::string>();
  if (!j.contains("size") || !ReadSize(j["size"], r.width, r.height)) {
    return "size: expected [width, height] in pixels, each from 1 to " + std::to_string(kMaxSide);
  }
  // A flag that is absent keeps its default of false; one that is present must be a boolean.
  for (auto [name, flag] :
       {std::pair{"autoplay", &r.autoplay}, {"noRepairs", &r.noRepairs}, {"cheats", &r.cheats}}) {
    if (!j.contains(name)) continue;
    if (!j[name].is_boolean()) return std::string(name) + ": expected true or false";
    *flag = j[name].get<bool>();
  }
  if (!j.contains("save") || !j["save"].is_array()) return "save: expected a list of rows";
  for (std::size_t i = 0; i < j["save"].size(); ++i) {
    SavedRow row;
    if (!ReadRow(j["save"][i], row)) {
      return "save/" + std::to_string(i) +
             ": expected [key, \"int\"|\"float\"|\"string\", value of that type]";
    }
    r.save.push_back(std::move(row));
  }
  return {};
}

std::string ReadEvent(const json& j, std::int64_t lastFrame, RecordedEvent& e) {
  if (!j.contains("frame") || !j["frame"].is_number_unsigned()) {
    return "frame: expected a frame number >= 0";
  }
  e.frame = j["frame"].get<std::int64_t>();
  // Equal frames are allowed, as one frame can bring several events: after frame 12, another 12
  // passes and 11 is refused. The replay walks the list once, front to back, and depends on this
  // order.
  if (e.frame < lastFrame)
    return "frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame);
  if (j.contains("pointer")) {
    const json& p = j["pointer"];
    if (!p.is_array() || p.size() != 4 || !WholeNumber(p[0]) || !p[1].is_number() ||
        !p[2].is_number() || !p[3].is_string() || !std::isfinite(p[1].get<double>()) ||
        !std::isfinite(p[2].get<double>())) {
      return "pointer: expected [id, x, y, \"down\"|\"move\"|\"up\"]";
    }
    std::string phase = p[3].get<std::string>();
    e.kind = RecordedEvent::Kind::Pointer;
    e.pointer.id = p[0].get<int>();
    e.pointer.position = {p[1].get<float>(), p[2].get<float>()};
    if (phase == "down") {
      e.pointer.phase = PointerSample::Phase::Down;
    } else if (phase == "move") {
      e.pointer.phase = PointerSample::Phase::Move;
    } else if (phase == "up") {
      e.pointer.phase = PointerSample::Phase::Up;
    } else {
      return "pointer: \"" + phase + "\" is not a phase (down, move, up)";
    }
    return {};
  }
  if (j.contains("size")) {
    e.kind = RecordedEvent::Kind::Size;
    if (!ReadSize(j["size"], e.width, e.height)) {
      return "size: expected [width, height] in pixels, each from 1 to " + std::to_string(kMaxSide);
    }
    return {};
  }
  // Being present is enough; the value is not read.
  if (j.contains("back")) {
    e.kind = RecordedEvent::Kind::Back;
    return {};
  }
  return "expected a pointer, size or back record";
}

}  // namespace

std::string SessionRecording::HeaderLine() const {
  ojson j;
  j["recording"] = kMagic;
  j["version"] = kVersion;
  j["seed"] = seed;
  j["utc"] = utc;
  j["size"] = {width, height};
  j["autoplay"] = autoplay;
  j["noRepairs"] = noRepairs;
  j["cheats"] = cheats;
  ojson rows = ojson::array();
  for (const SavedRow& row : save) rows.push_back({row.key, TypeName(row.type), row.value});
  j["save"] = rows;
  // An indent of -1 keeps the JSON on one line, which the format needs. The replace handler writes
  // U+FFFD for bytes that are not valid UTF-8, where the default would throw.
  return j.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

std::string SessionRecording::EventLine(const RecordedEvent& e) {
  ojson j;
  j["frame"] = e.frame;
  switch (e.kind) {
    case RecordedEvent::Kind::Pointer:
      // The floats widen to double without loss and are printed with enough digits to read back as
      // the same float.
      j["pointer"] = {e.pointer.id, e.pointer.position.x, e.pointer.position.y,
                      PhaseName(e.pointer.phase)};
      break;
    case RecordedEvent::Kind::Size:
      j["size"] = {e.width, e.height};
      break;
    case RecordedEvent::Kind::Back:
      j["back"] = true;
      break;
  }
  return j.dump();
}

std::string SessionRecording::EndLine(std::int64_t frames, const ojson& dump) {
  ojson j;
  j["end"] = frames;
  j["dump"] = dump;
  return j.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

std::optional<SessionRecording> SessionRecording::Load(const std::string& path,
                                                       std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the recording";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

// A text with no end line still loads: endFrame then stays empty, and the replay works out its end
// from the last event.
std::optional<SessionRecording> SessionRecording::Parse(const std::string& text,
                                                        const std::string& name,
                                                        std::string& error) {
  SessionRecording r;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool header = false;
  std::int64_t lastFrame = 0;
  auto fail = [&](const std::string& what) {
    error = name + ": line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Counted above but skipped, so line numbers in errors match the file.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (r.endFrame) return fail("nothing may follow the end of the session");
    // With exceptions off, bad JSON comes back as a discarded value, tested next.
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!header) {
      std::string fault = ReadHeader(j, r);
      if (!fault.empty()) return fail(fault);
      header = true;
      continue;
    }
    if (j.contains("end")) {
      // Event frames do not fall, so an end below the last one contradicts the events: after an
      // event at frame 41, an end of 40 is refused.
      if (!j["end"].is_number_unsigned() || j["end"].get<std::int64_t>() < lastFrame) {
        return fail("end: expected the number of frames of the session, at least " +
                    std::to_string(lastFrame));
      }
      r.endFrame = j["end"].get<std::int64_t>();
      if (j.contains("dump")) r.endDump = j["dump"];
      continue;
    }
    RecordedEvent e;
    std::string fault = ReadEvent(j, lastFrame, e);
    if (!fault.empty()) return fail(fault);
    lastFrame = e.frame;
    r.events.push_back(e);
  }
  if (!header) {
    number = 1;
    return fail("the recording is empty");
  }
  return r;
}

}  // namespace stk
