#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 when
// core is not available), its events turned into the engine's input records.
//
// PumpEvents fills an InputQueue once per frame: pointers through PointerMapper (the mouse,
// and the touch screen's fingers), Escape (and the phone's back key) as Key::Escape, F11 as
// Key::F11, the close button as a quit request. F11 also switches full screen here, so the
// engine need not act on it. The phone's background events and the desktop's minimise put
// the window in the background (InBackground) until it is back.
//
// Scripts reach the window through SDL's own event queue (InjectFinger, InjectBackground),
// so that their fingers and their stays in the background take the path a real one takes.
#include "platform/input/InputQueue.h"
#include "platform/input/PointerMapper.h"
#include "platform/sdl/GlApi.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace stk {

struct WindowOptions {
  std::string title = "Stockade";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;     // tests and benchmarks draw without showing the window
  bool forceGles = false;  // skip the core profile (tests the phone path on a desktop)
  bool handleF11 = true;
};

class SdlWindow {
 public:
  static constexpr std::int64_t kScriptTouchDevice = 0x5c1;  // the touch screen of scripts

  // nullptr with *error set when no window or context can be made (no display, no GL).
  static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Once per frame: advances synthetic gestures, then queues every pending event.
  void PumpEvents(InputQueue& queue);
  // Queues what has arrived since, without starting a new frame's gestures.
  void DeliverPending(InputQueue& queue);

  // A finger of the touch screen at a point in screen pixels (origin bottom-left), sent as
  // SDL's finger event of that phase.
  void InjectFinger(std::int64_t finger, glm::vec2 screenPixels, PointerSample::Phase phase);
  // A stay of `seconds` in the background, sent as the phone's background events; the
  // window comes back as soon as it is waited on (WaitWhileInBackground).
  void InjectBackground(double seconds);

  bool InBackground() const { return background_; }
  struct Away {
    double seconds = 0;
    bool simulated = false;  // a scripted stay: no real time went by
  };
  // Waits, drawing nothing, until the app is back, asked to quit or stop() says so; events
  // go to queue.
  Away WaitWhileInBackground(InputQueue& queue, const std::function<bool()>& stop);
  void Present();
  // Sleeps what is left of a frame at fps (0 = no pacing); vsync alone is not enough where
  // the display does not throttle (virtual displays, some drivers).
  void PaceFrame(double fps);

  void SetFullscreen(bool on);
  bool Fullscreen() const { return fullscreen_; }
  bool CloseRequested() const { return closeRequested_; }

  glm::ivec2 DrawableSize() const;  // pixels the renderer draws
  bool IsGles() const { return gles_; }
  const GlApi& Gl() const { return gl_; }
  std::string GlVersion() const;

 private:
  SdlWindow() = default;
  bool Open(const WindowOptions& options, bool gles, std::string* error);
  void Close();
  void Handle(const SDL_Event& event, InputQueue& queue);
  void SetBackground(bool background);
  glm::vec2 ToDrawable(float windowX, float windowY) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlApi gl_;
  bool gles_ = false;
  bool fullscreen_ = false;
  bool closeRequested_ = false;
  bool handleF11_ = true;
  bool videoInitialised_ = false;
  bool background_ = false;
  double scriptedAway_ = -1;  // seconds of a scripted stay in the background, -1: none
  std::unique_ptr<PointerMapper> mapper_;
  InputQueue* mapperQueue_ = nullptr;
  std::uint64_t nextFrame_ = 0;
};

}  // namespace stk
