// The recording file: what is written reads back the same, and a damaged file is refused
// with the line and the fault named.
#include "app/SessionRecording.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stk {
namespace {

using ::testing::HasSubstr;

// A header whose values are easy to damage: the seed is the largest unsigned 64-bit number, which
// neither a signed 64-bit integer nor a double can hold, and 0.1f is not exact in binary, so a
// careless conversion would show.
SessionRecording Sample() {
  SessionRecording r;
  r.seed = 18446744073709551615ull;
  r.utc = "2026-01-01T00:00:00.000Z";
  r.width = 640;
  r.height = 360;
  r.autoplay = true;
  r.cheats = true;
  r.save = {{"TutorGameDone", PrefType::Int, 1},
            {"Food", PrefType::Float, 0.1f},
            {"LV_1", PrefType::String, "01/01/2026 00:00:00"}};
  return r;
}

TEST(SessionRecordingTest, WrittenLinesReadBackTheSame) {
  SessionRecording r = Sample();
  std::string text = r.HeaderLine() + "\n";
  RecordedEvent down;
  down.frame = 3;
  down.pointer = {1001, {12.25f, 700.1f}, PointerSample::Phase::Down};
  RecordedEvent size;
  // The same frame as the pointer event: several events may share a frame, and their order in the
  // file is kept.
  size.frame = 3;
  size.kind = RecordedEvent::Kind::Size;
  size.width = 1000;
  size.height = 2000;
  RecordedEvent back;
  back.frame = 9;
  back.kind = RecordedEvent::Kind::Back;
  for (const RecordedEvent& e : {down, size, back}) text += SessionRecording::EventLine(e) + "\n";
  // The keys are out of alphabetical order on purpose. Reading them into the plain nlohmann::json
  // type would sort them, and the text comparison at the end would fail.
  nlohmann::ordered_json dump = {{"zeta", 1}, {"alpha", {1.5, "x"}}};
  text += SessionRecording::EndLine(12, dump) + "\n";

  std::string error;
  std::optional<SessionRecording> back_ = SessionRecording::Parse(text, "r.jsonl", error);
  ASSERT_TRUE(back_) << error;
  EXPECT_EQ(back_->seed, r.seed);
  EXPECT_EQ(back_->utc, r.utc);
  EXPECT_EQ(back_->width, 640);
  EXPECT_TRUE(back_->autoplay);
  EXPECT_FALSE(back_->noRepairs);
  EXPECT_TRUE(back_->cheats);  // a session played with the debug panel replays with it
  ASSERT_EQ(back_->save.size(), 3u);
  EXPECT_EQ(back_->save[1].value.get<float>(), 0.1f);  // a float comes back bit for bit
  EXPECT_EQ(back_->save[2].type, PrefType::String);
  ASSERT_EQ(back_->events.size(), 3u);
  EXPECT_EQ(back_->events[0].pointer.id, 1001);
  EXPECT_EQ(back_->events[0].pointer.position.y, 700.1f);
  EXPECT_EQ(back_->events[1].kind, RecordedEvent::Kind::Size);
  EXPECT_EQ(back_->events[1].height, 2000);
  EXPECT_EQ(back_->events[2].frame, 9);
  EXPECT_EQ(back_->endFrame, 12);
  EXPECT_EQ(back_->endDump->dump(), dump.dump());  // key order kept: dumps compare as text
}

TEST(SessionRecordingTest, ASessionThatNeverEndedStillReads) {
  std::string error;
  // A header and one event but no end line, as when the program dies during the session. The
  // events are still usable; endFrame stays empty to show that the end was not recorded.
  std::string text = Sample().HeaderLine() + "\n{\"frame\":4,\"pointer\":[0,1,2,\"up\"]}\n";
  std::optional<SessionRecording> r = SessionRecording::Parse(text, "r", error);
  ASSERT_TRUE(r) << error;
  EXPECT_FALSE(r->endFrame);
  EXPECT_EQ(r->events.size(), 1u);
}

TEST(SessionRecordingTest, DamagedFilesAreRefusedNamingTheLine) {
  // A valid first line, so that in the cases built on it the fault lies in the lines after it and
  // the reported line number can be checked.
  const std::string header = Sample().HeaderLine();
  struct Case {
    std::string text;
    const char* message;
  };
  // The header rows carry valid fields up to the one at fault: the bad size follows a valid
  // version, seed and utc, or an earlier check might answer instead. The last row ends after 3
  // frames although an event was recorded for frame 9, so the count contradicts the events.
  const Case cases[] = {
      {"", "r: line 1: the recording is empty"},
      {"{\"frame\":1}", "line 1: not a recorded session"},
      {"not json", "line 1: not a JSON object"},
      {R"({"recording":"stockade session","version":2})", "another version"},
      {R"({"recording":"stockade session","version":1,"seed":-1})", "seed: expected a whole"},
      {R"({"recording":"stockade session","version":1,"seed":1,"utc":"soon"})", "utc:"},
      {R"({"recording":"stockade session","version":1,"seed":1,"utc":"2026-01-01T00:00:00Z","size":[0,5]})",
       "size:"},
      {R"({"recording":"stockade session","version":1,"seed":1,"utc":"2026-01-01T00:00:00Z","size":[5,5],"save":[["k","int",1.5]]})",
       "save/0: expected"},
      {R"({"recording":"stockade session","version":1,"seed":1,"utc":"2026-01-01T00:00:00Z","size":[5,5],"save":[["k","blob",1]]})",
       "save/0"},
      {header + "\n{\"frame\":5,\"back\":true}\n{\"frame\":4,\"back\":true}",
       "line 3: frame 4 comes after frame 5"},
      {header + "\n{\"frame\":1,\"pointer\":[0,1,2,\"hover\"]}",
       "line 2: pointer: \"hover\" is not"},
      {header + "\n{\"frame\":1,\"pointer\":[0,1]}", "pointer: expected [id, x, y"},
      {header + "\n{\"frame\":1,\"jump\":true}", "expected a pointer, size or back record"},
      {header + "\n{\"end\":3}\n{\"frame\":4,\"back\":true}", "line 3: nothing may follow"},
      {header + "\n{\"frame\":9,\"back\":true}\n{\"end\":3}", "end: expected the number of frames"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by the previous row cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(SessionRecording::Parse(c.text, "r", error)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.message)) << c.text;
  }
}

}  // namespace
}  // namespace stk
