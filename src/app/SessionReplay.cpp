/*
 * Feeds a loaded recording back into the game and afterwards compares how it ended. BeforeFrame is
 * to be called for frame 0 first and then in rising order: it queues the input due, sets the
 * screen size and answers false when the session is over. Differences then sets the recorded state
 * dump against the replay's.
 */
#include "app/SessionReplay.h"

#include <vector>

#include "app/UiActions.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace stk {
namespace {

using ojson = nlohmann::ordered_json;

// Here a is the recorded side, b the replayed one. The path grows with each level, so a changed
// second entry of a list under "x" is reported as /x/1.
void Compare(const ojson& a, const ojson& b, const std::string& path, std::vector<std::string>& out,
             std::size_t limit) {
  if (out.size() >= limit) return;
  if (a.is_object() && b.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) {
        out.push_back(path + "/" + it.key() + ": missing in the replay");
      } else {
        Compare(it.value(), b[it.key()], path + "/" + it.key(), out, limit);
      }
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
      if (!a.contains(it.key())) out.push_back(path + "/" + it.key() + ": only in the replay");
    }
    return;
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) {
      out.push_back(path + ": " + std::to_string(a.size()) + " entries recorded, " +
                    std::to_string(b.size()) + " replayed");
    }
    // After a difference in length the entries both lists have are still compared.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      Compare(a[i], b[i], path + "/" + std::to_string(i), out, limit);
    }
    return;
  }
  if (a != b) out.push_back(path + ": " + a.dump() + " recorded, " + b.dump() + " replayed");
}

}  // namespace

bool SessionReplay::BeforeFrame(std::int64_t frame) {
  if (frame == 0) {
    width_ = recording_.width;
    height_ = recording_.height;
  }
  // With no end line, play runs through the last event: one at frame 41 gives 42, so frame 41 is
  // still played. No events gives 0 and ends at once.
  std::int64_t end = recording_.endFrame.value_or(
      recording_.events.empty() ? 0 : recording_.events.back().frame + 1);
  if (frame >= end) return false;
  InputQueue& queue = EventSystem::Get().Queue();
  // next_ carries over between calls, so an event is played once; one whose frame was passed over
  // is caught up here.
  for (; next_ < recording_.events.size() && recording_.events[next_].frame <= frame; ++next_) {
    const RecordedEvent& e = recording_.events[next_];
    switch (e.kind) {
      case RecordedEvent::Kind::Pointer:
        queue.PushPointer(e.pointer);
        break;
      case RecordedEvent::Kind::Size:
        width_ = e.width;
        height_ = e.height;
        break;
      case RecordedEvent::Kind::Back:
        UiActions::Back();
        break;
    }
  }
  // A window sets the screen to its own size every frame; the recorded size wins.
  Screen::SetSize(width_, height_);
  return true;
}

std::string SessionReplay::Differences(const ojson& dump, std::size_t limit) const {
  if (!recording_.endDump) return {};
  std::vector<std::string> found;
  Compare(*recording_.endDump, dump, "", found, limit);
  std::string text;
  for (const std::string& line : found) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace stk
