/*
 * Turns the program's arguments into checked AppOptions, or into an exit code and a text to print.
 * Define binds the options to RawOptions, CLI11 fills that in, and Check converts and limits the
 * values, stopping at the first fault. Order matters in Check: the size is settled before the safe
 * area is measured against it, and CheckSession comes last because it looks at options already
 * copied. The data folder is worked out only when everything else has passed.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>

namespace stk {
namespace {

// Upper limit for each side of --size and each inset of --safe-area; it also keeps the later casts
// to int in range.
constexpr int kMaxScreenSide = 16384;

// The whole text must be one number: 12 passes, while 12px stops at the p and fails, as do a
// leading space, a plus sign and a value too large for long long. After a failure out may still
// have been written, as 12 is for 12px.
bool ParseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// The options as text, so that every value gets the same checks and messages.
struct RawOptions {
  bool headless = false;
  std::string seconds, saveDir, utc, seed, sdkLevel, size, script, dumpState, checkScene,
      screenshot, frameTimes, dataDir, traceWrites, safeArea;
  bool autoplay = false;
  bool noRepairs = false;
  std::string sample, sampleEvery, record, replay;
  bool gles = false;
  bool cheats = false;
};

// Declared ahead of its definition because CheckSession, just below, already uses it.
bool Given(const CLI::App& app, const char* name);

void DefineSession(CLI::App& app, RawOptions& raw) {
  app.add_flag("--no-repairs", raw.noRepairs,
               "With --autoplay: the built-in player never repairs a wall section");
  app.add_option("--sample", raw.sample,
                 "Append a JSON line of the town's figures to this file every --sample-every "
                 "seconds of play (balance runs)");
  app.add_option("--sample-every", raw.sampleEvery,
                 "Seconds of play between two --sample lines (default 60)");
  app.add_option("--record", raw.record,
                 "Record the session (start conditions and every input) to this file");
  app.add_option("--replay", raw.replay,
                 "Play a --record file back, headless or in a window, to the same end state");
}

// The session options, once the others are checked.
bool CheckSession(const CLI::App& app, const RawOptions& raw, AppOptions& o, std::string& error) {
  o.noRepairs = raw.noRepairs;
  o.sample = raw.sample;
  o.record = raw.record;
  o.replay = raw.replay;
  for (auto [name, value] :
       {std::pair{"--sample", &o.sample}, {"--record", &o.record}, {"--replay", &o.replay}}) {
    // An empty path means the option is off everywhere else, so without this test an empty
    // --record would be ignored in silence.
    if (Given(app, name) && value->empty()) {
      error = std::string(name) + ": expected a path, got an empty text";
      return false;
    }
  }
  if (Given(app, "--sample-every")) {
    double every = 0;
    const char* end = raw.sampleEvery.data() + raw.sampleEvery.size();
    // from_chars also reads inf and nan. Since nan <= 0 is false, it is isfinite that refuses nan.
    auto [ptr, ec] = std::from_chars(raw.sampleEvery.data(), end, every);
    if (raw.sampleEvery.empty() || ec != std::errc() || ptr != end || !std::isfinite(every) ||
        every <= 0) {
      error = "--sample-every: expected a number of seconds > 0, got " + Quote(raw.sampleEvery);
      return false;
    }
    if (o.sample.empty()) {
      error = "--sample-every needs --sample FILE";
      return false;
    }
    o.sampleEvery = every;
  }
  // Relies on Check having copied autoplay into o before this function is called.
  if (o.noRepairs && !o.autoplay) {
    error = "--no-repairs is a setting of the built-in player: it needs --autoplay";
    return false;
  }
  if (!o.replay.empty()) {
    // A replay is the recorded session: everything that shaped it comes from the file.
    for (const char* name : {"--record", "--script", "--autoplay", "--no-repairs", "--seed",
                             "--utc", "--size", "--cheats"}) {
      // Asks whether the option was given, not whether its value differs, so even --size 1280x720,
      // the default, is refused. Options outside the list, such as --headless or --sample, can
      // still be combined with a replay.
      if (Given(app, name)) {
        error = std::string("--replay takes its ") + name +
                " from the recording: it cannot be given as well";
        return false;
      }
    }
  }
  return true;
}

// CLI11 keeps references to the members of raw and writes them while parsing, so raw must stay
// alive until the parse is over.
void Define(CLI::App& app, RawOptions& raw) {
  app.add_flag("--headless", raw.headless, "Run without a window on the simulated clock");
  app.add_option("--seconds", raw.seconds, "End the run after this many seconds of real frames");
  app.add_option("--save-dir", raw.saveDir,
                 "Folder of prefs.sqlite3, stockade.log and analytics.jsonl "
                 "(default: $XDG_DATA_HOME/stockade or ~/.local/share/stockade)");
  app.add_option("--utc", raw.utc, "Start of the game's UTC clock, e.g. 2026-01-01T00:00:00Z");
  app.add_option("--seed", raw.seed, "Seed of the game's random generator");
  app.add_option("--sdk-level", raw.sdkLevel, "Android SDK level the device reports (default 33)");
  app.add_option("--size", raw.size, "Screen size WxH in pixels (default 1280x720)");
  app.add_option("--script", raw.script, "Scenario script of timed input");
  app.add_option("--dump-state", raw.dumpState, "Write a JSON snapshot of the game at exit");
  app.add_option("--check-scene", raw.checkScene, "Report every fault of a scene file and exit");
  app.add_option("--screenshot", raw.screenshot, "Write the last frame as PNG (window mode)");
  app.add_option("--frame-times", raw.frameTimes,
                 "Write the time of every displayed frame to this CSV file (window mode)");
  app.add_option("--data-dir", raw.dataDir, "Folder of scenes, fonts and scripts");
  app.add_option("--trace-writes", raw.traceWrites,
                 "Journal every store write to this file (for the crash harness)");
  app.add_flag("--autoplay", raw.autoplay,
               "A built-in player buys, raises and staffs buildings (long unattended runs)");
  DefineSession(app, raw);
  app.add_flag("--gles", raw.gles, "Draw through an OpenGL ES 3.0 context, the phones' API");
  app.add_flag("--cheats", raw.cheats,
               "Show the debug panel (DBG: currencies, level jump); scripts use cheats without it");
  app.add_option("--safe-area", raw.safeArea,
                 "LEFT,TOP,RIGHT,BOTTOM: pixels of each screen edge that a notch or a home bar "
                 "covers; the screen's widgets stay clear of them");
}

bool Given(const CLI::App& app, const char* name) { return app.count(name) > 0; }

bool Check(const CLI::App& app, const RawOptions& raw, AppOptions& o, std::string& error) {
  o.headless = raw.headless;
  o.saveDir = raw.saveDir;
  o.script = raw.script;
  o.dumpState = raw.dumpState;
  o.checkScene = raw.checkScene;
  o.screenshot = raw.screenshot;
  o.frameTimes = raw.frameTimes;
  o.dataDir = raw.dataDir;
  o.traceWrites = raw.traceWrites;
  o.autoplay = raw.autoplay;
  o.gles = raw.gles;
  o.cheats = raw.cheats;
  if (Given(app, "--seconds")) {
    double s = 0;
    if (!CommandLine::ParseSeconds(raw.seconds, s, error)) return false;
    // Set only when the option was given: --seconds 0 is a valid limit and differs from no limit,
    // which leaves the optional empty.
    o.seconds = s;
  }
  if (Given(app, "--utc")) {
    o.utc = DateTime::ParseIso8601(raw.utc);
    if (!o.utc) {
      error = "--utc: expected a UTC time like 2026-01-01T00:00:00Z, got " + Quote(raw.utc);
      return false;
    }
  }
  if (Given(app, "--seed")) {
    std::uint64_t seed = 0;
    const char* end = raw.seed.data() + raw.seed.size();
    // Not read with ParseInt, because a seed may use the full unsigned 64-bit range. For an
    // unsigned type from_chars takes no minus sign, so -1 is refused and not wrapped round.
    auto [ptr, ec] = std::from_chars(raw.seed.data(), end, seed);
    if (ec != std::errc() || ptr != end || raw.seed.empty()) {
      error = "--seed: expected a whole number >= 0, got " + Quote(raw.seed);
      return false;
    }
    o.seed = seed;
  }
  if (Given(app, "--sdk-level")) {
    long long level = 0;
    // The range is tested on the long long, before the cast: 4294967329 would turn into 33 as a
    // 32-bit int and pass.
    if (!ParseInt(raw.sdkLevel, level) || level < 1 || level > 10000) {
      error = "--sdk-level: expected a whole number from 1 to 10000, got " + Quote(raw.sdkLevel);
      return false;
    }
    o.sdkLevel = static_cast<int>(level);
  }
  // When the option is absent, width and height keep the defaults of AppOptions.
  if (Given(app, "--size") && !CommandLine::ParseSize(raw.size, o.width, o.height, error)) {
    return false;
  }
  // Comes after --size whatever order the user typed them in, because the insets are judged
  // against the final width and height.
  if (Given(app, "--safe-area") &&
      !CommandLine::ParseSafeArea(raw.safeArea, o.width, o.height, o.safeArea, error)) {
    return false;
  }
  for (auto [name, value] : {std::pair{"--save-dir", &o.saveDir},
                             {"--script", &o.script},
                             {"--dump-state", &o.dumpState},
                             {"--check-scene", &o.checkScene},
                             {"--screenshot", &o.screenshot},
                             {"--frame-times", &o.frameTimes},
                             {"--data-dir", &o.dataDir},
                             {"--trace-writes", &o.traceWrites}}) {
    // An empty --save-dir or --data-dir would otherwise fall back to the default folder without a
    // word, and the other paths would count as not given.
    if (Given(app, name) && value->empty()) {
      error = std::string(name) + ": expected a path, got an empty text";
      return false;
    }
  }
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot needs a window: it cannot be combined with --headless";
    return false;
  }
  if (o.headless && o.gles) {
    error = "--gles chooses the window's drawing: it cannot be combined with --headless";
    return false;
  }
  if (o.headless && !o.frameTimes.empty()) {
    error = "--frame-times records displayed frames: it cannot be combined with --headless";
    return false;
  }
  return CheckSession(app, raw, o, error);
}

}  // namespace

bool CommandLine::ParseSize(const std::string& text, int& width, int& height, std::string& error) {
  // 1280x720 splits at index 4 into 1280 and 720. Only the first x splits, so 1280x720x2 leaves
  // 720x2 as the height, which ParseInt refuses. Width and height are untouched on failure.
  auto x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(text.substr(0, x), w) ||
      !ParseInt(text.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxScreenSide ||
      h > kMaxScreenSide) {
    error = "--size: expected WIDTHxHEIGHT in pixels, each from 1 to " +
            std::to_string(kMaxScreenSide) + ", got " + Quote(text);
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool CommandLine::ParseSafeArea(const std::string& text, int width, int height,
                                ScreenInsets& insets, std::string& error) {
  long long v[4] = {};
  std::size_t start = 0;
  bool ok = true;
  for (int i = 0; i < 4 && ok; ++i) {
    // The first three numbers end at a comma and the fourth at the end of the text. For 0,44,0,34
    // the last piece starts at index 7 and reads 34; a fifth number would leave 34,5 there, which
    // ParseInt refuses.
    std::size_t comma = i < 3 ? text.find(',', start) : text.size();
    ok = comma != std::string::npos && ParseInt(text.substr(start, comma - start), v[i]) &&
         v[i] >= 0 && v[i] <= kMaxScreenSide;
    // After a missing comma, npos + 1 wraps to 0, which does no harm because ok is already false
    // and ends the loop.
    start = comma + 1;
  }
  if (!ok) {
    error = "--safe-area: expected LEFT,TOP,RIGHT,BOTTOM in whole pixels >= 0, got " + Quote(text);
    return false;
  }
  // Checked against --size (or its default): a window resized later is cut back instead.
  if (v[0] + v[2] >= width || v[1] + v[3] >= height) {
    // At a width of 1280, insets of 640 and 640 end up here, while 640 and 639 leave one column
    // and pass.
    error = "--safe-area: " + Quote(text) + " leaves nothing of a " + std::to_string(width) + "x" +
            std::to_string(height) + " screen";
    return false;
  }
  insets = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
            static_cast<int>(v[3])};
  return true;
}

bool CommandLine::ParseSeconds(const std::string& text, double& seconds, std::string& error) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Exponents are accepted, so 1e3 means 1000 seconds; inf and nan are read as numbers too and
  // refused by isfinite. The result is written only on success.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0) {
    error = "--seconds: expected a number of seconds >= 0, got " + Quote(text);
    return false;
  }
  seconds = value;
  return true;
}

std::string CommandLine::DefaultDataDir(const std::string& argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
#ifdef STOCKADE_DATA_DIR
  // The folder fixed at build time counts only while it exists; a program moved elsewhere goes on
  // to look beside itself.
  if (fs::is_directory(STOCKADE_DATA_DIR, ec)) return STOCKADE_DATA_DIR;
#endif
  // The link names the running program itself, however it was started. Where it cannot be read,
  // argv0 is taken relative to the working directory.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  // A program at /opt/game/bin/stockade gives /opt/game/data. The path is only tidied as text;
  // whether the folder exists is not tested here.
  return (exe.parent_path() / ".." / "data").lexically_normal().string();
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args(argv, argv + argc);
  return Parse(args);
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLineResult result;
  CLI::App app("Stockade: build a town, keep the zombies out.", "stockade");
  RawOptions raw;
  Define(app, raw);
  // CLI11 takes the arguments in reverse order, without the program path.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // After the reversal the program path is the last element, so pop_back drops it. The test guards
  // an empty list, on which pop_back is undefined.
  if (!reversed.empty()) reversed.pop_back();
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    // CLI11 reports a request for help as an exception as well, with code 0; its various error
    // codes all become 2. Writing to string streams leaves the choice of stdout or stderr to the
    // caller.
    result.exitCode = app.exit(e, out, err) == 0 ? 0 : 2;
    result.output = result.exitCode == 0 ? out.str() : err.str();
    return result;
  }
  std::string error;
  if (!Check(app, raw, result.options, error)) {
    result.exitCode = 2;
    // The caller prints the output as it is, so the line break is added here.
    result.output = error + "\n";
    return result;
  }
  if (result.options.dataDir.empty()) {
    // The program path is still in args, since only the reversed copy lost it. An empty list gives
    // an empty path.
    result.options.dataDir = DefaultDataDir(args.empty() ? std::string() : args[0]);
  }
  return result;
}

}  // namespace stk
