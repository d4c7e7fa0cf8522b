#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 when
// core is not available), its events turned into the engine's input records.
//
// PumpEvents fills an InputQueue once per frame: pointers through PointerMapper, Escape
// (and the phone's back key) as Key::Escape, F11 as Key::F11, the close button as a quit
// request. F11 also switches full screen here, so the engine need not act on it.
#include "platform/input/InputQueue.h"
#include "platform/input/PointerMapper.h"
#include "platform/sdl/GlApi.h"

#include <glm/vec2.hpp>

#include <cstdint>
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
  bool hidden = false;      // tests and benchmarks draw without showing the window
  bool forceGles = false;   // skip the core profile (tests the phone path on a desktop)
  bool handleF11 = true;
};

class SdlWindow {
 public:
  // nullptr with *error set when no window or context can be made (no display, no GL).
  static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Once per frame: advances synthetic gestures, then queues every pending event.
  void PumpEvents(InputQueue& queue);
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
  glm::vec2 ToDrawable(float windowX, float windowY) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlApi gl_;
  bool gles_ = false;
  bool fullscreen_ = false;
  bool closeRequested_ = false;
  bool handleF11_ = true;
  bool videoInitialised_ = false;
  std::unique_ptr<PointerMapper> mapper_;
  InputQueue* mapperQueue_ = nullptr;
  std::uint64_t nextFrame_ = 0;
};

}  // namespace stk
