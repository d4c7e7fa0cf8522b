/*
 * Turns the live session into lines of the recording file. Open must succeed first, as it writes
 * the header and notes the starting size that BeforeFrame compares the screen with; Finish adds
 * the closing line. Write errors stay in the stream's state, which Failed reads, so BeforeFrame
 * lets the game go on even when the disk is full.
 */
#include "app/SessionRecorder.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace stk {

bool SessionRecorder::Open(const std::string& path, const SessionRecording& start,
                           std::string& error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + path;
    return false;
  }
  width_ = start.width;
  height_ = start.height;
  Write(start.HeaderLine());
  if (!out_) error = "cannot write the recording " + path;
  return static_cast<bool>(out_);
}

bool SessionRecorder::BeforeFrame(std::int64_t frame) {
  // A count, not an index: after frames 0 to 599 it is 600, the first frame a replay will not
  // play.
  frames_ = frame + 1;
  if (Screen::Width() != width_ || Screen::Height() != height_) {
    width_ = Screen::Width();
    height_ = Screen::Height();
    RecordedEvent size;
    size.frame = frame;
    size.kind = RecordedEvent::Kind::Size;
    size.width = width_;
    size.height = height_;
    Write(SessionRecording::EventLine(size));
  }
  InputQueue& queue = EventSystem::Get().Queue();
  InputBatch batch = queue.Drain();
  for (const PointerSample& p : batch.pointers) {
    RecordedEvent e;
    e.frame = frame;
    e.pointer = p;
    Write(SessionRecording::EventLine(e));
    queue.PushPointer(p);
  }
  // Keys and quit requests are not recorded, but Drain took them out too, so they must go back.
  for (const KeyEvent& k : batch.keys) queue.PushKey(k.key);
  if (batch.quitRequested) queue.RequestQuit();
  return true;
}

void SessionRecorder::OnBack(std::int64_t frame) {
  RecordedEvent back;
  back.frame = frame;
  back.kind = RecordedEvent::Kind::Back;
  Write(SessionRecording::EventLine(back));
}

void SessionRecorder::Finish(const nlohmann::ordered_json& dump) {
  Write(SessionRecording::EndLine(frames_, dump));
}

void SessionRecorder::Write(const std::string& line) {
  out_ << line << '\n';
  out_.flush();
}

}  // namespace stk
