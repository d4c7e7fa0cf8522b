/*
 * Opens a window with an OpenGL context, turns its SDL events into input on an InputQueue, and
 * paces and presents frames. Create tries core OpenGL and then OpenGL ES through Open, and hands
 * back a window only once a context exists and its functions are loaded. PumpEvents then polls SDL
 * each frame and passes events to Handle, which feeds a PointerMapper, pushes keys, and tracks
 * close requests and background state. WaitWhileInBackground keeps handling events while the app
 * is away. Scripted fingers and absences go through the same SDL queue as real ones, so they take
 * the same path.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace stk {

// Returns null on failure, with the reason in error when the caller passed one. Each early return
// destroys the half-built window, whose destructor undoes just what was reached.
std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string* error) {
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("No display: ") + SDL_GetError();
    return nullptr;
  }
  // Set only after SDL accepted the video subsystem, so the destructor never balances an
  // initialisation that failed.
  window->videoInitialised_ = true;
#ifdef __ANDROID__
  // The main loop sees the background events and stores the game before the app may be
  // ended, rather than being held inside SDL until the app comes back.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
#endif
  window->handleF11_ = options.handleF11;
  std::string coreError;
  // With forceGles the core attempt is skipped and coreError stays empty, so a final failure
  // message then names the ES reason alone.
  if (!options.forceGles && window->Open(options, false, &coreError)) return window;
  std::string esError;
  if (window->Open(options, true, &esError)) {
    if (!options.forceGles) Log::Info("OpenGL 3.3 core is not available; using OpenGL ES 3");
    return window;
  }
  if (error) {
    *error =
        "No OpenGL context: " + (coreError.empty() ? std::string() : coreError + "; ") + esError;
  }
  return nullptr;
}

// Writes through error without checking it, so callers must pass a valid string, as Create does
// with its locals. Closing first lets a second attempt start from a fresh window: SDL reads the GL
// attributes when the window and context are created, so they can't be changed on an existing one.
bool SdlWindow::Open(const WindowOptions& options, bool gles, std::string* error) {
  Close();
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    *error = SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    *error = SDL_GetError();
    Close();
    return false;
  }
  std::string missing;
  // Looking up the functions needs a current context, which SDL_GL_CreateContext has just
  // provided.
  if (!gl_.Load(&missing)) {
    *error = "the driver lacks " + missing;
    Close();
    return false;
  }
  gles_ = gles;
  if (options.vsync) SDL_GL_SetSwapInterval(1);
  // The next pump builds a new mapper, so no pointer state carries over from an earlier window.
  mapper_.reset();
  return true;
}

// The context goes before the window it was made for. Clearing both pointers makes repeated calls
// harmless: a failed Open closes, the next Open closes again, and so does the destructor.
void SdlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

SdlWindow::~SdlWindow() {
  Close();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::GlVersion() const {
  const auto* text = gl_.GetString ? gl_.GetString(GL_VERSION) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

glm::ivec2 SdlWindow::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

// SDL reports the mouse in window units, which differ from pixels on high-DPI screens: with a
// window 800 wide and a drawable 1600 wide, x = 100 becomes 200. The lower bound of 1 avoids
// dividing by a zero size.
glm::vec2 SdlWindow::ToDrawable(float windowX, float windowY) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::ivec2 d = DrawableSize();
  return {windowX * d.x / std::max(ww, 1), windowY * d.y / std::max(wh, 1)};
}

void SdlWindow::PumpEvents(InputQueue& queue) {
  // The mapper is tied to the queue it was built with, so a different queue needs a new one.
  if (!mapper_ || mapperQueue_ != &queue) {
    mapper_ = std::make_unique<PointerMapper>(queue);
    mapperQueue_ = &queue;
  }
  mapper_->SetScreenHeight(static_cast<float>(DrawableSize().y));
  mapper_->BeginFrame();
  DeliverPending(queue);
}

// Also called while in the background, without starting a mapper frame. It repeats the mapper
// check because Handle dereferences mapper_ unconditionally.
void SdlWindow::DeliverPending(InputQueue& queue) {
  if (!mapper_ || mapperQueue_ != &queue) {
    mapper_ = std::make_unique<PointerMapper>(queue);
    mapperQueue_ = &queue;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, queue);
}

// Takes pixels with y counted upwards, while SDL's fractions run down from the top: in a drawable
// 1080 high, y = 0 gives 1079 / 1079 = 1, the bottom row. The event is only queued here and takes
// effect when events are next polled.
void SdlWindow::InjectFinger(std::int64_t finger, glm::vec2 screenPixels,
                             PointerSample::Phase phase) {
  // SDL gives finger positions as fractions of the window; Handle turns them back.
  const glm::ivec2 size = DrawableSize();
  SDL_Event event{};
  event.type = phase == PointerSample::Phase::Down   ? SDL_FINGERDOWN
               : phase == PointerSample::Phase::Move ? SDL_FINGERMOTION
                                                     : SDL_FINGERUP;
  event.tfinger.timestamp = 0;
  event.tfinger.touchId = kScriptTouchDevice;
  event.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
  event.tfinger.x = screenPixels.x / static_cast<float>(std::max(size.x - 1, 1));
  event.tfinger.y = (static_cast<float>(size.y - 1) - screenPixels.y) /
                    static_cast<float>(std::max(size.y - 1, 1));
  event.tfinger.pressure = phase == PointerSample::Phase::Up ? 0.0f : 1.0f;
  event.tfinger.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&event);
}

void SdlWindow::InjectBackground(double seconds) {
  // A negative value means no scripted absence is waiting, so the length is clamped to stay at or
  // above zero.
  scriptedAway_ = std::max(seconds, 0.0);
  for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }
}

SdlWindow::Away SdlWindow::WaitWhileInBackground(InputQueue& queue,
                                                 const std::function<bool()>& stop) {
  Away away;
  // A scripted absence does not sleep: it reports the requested length at once, then queues the
  // return events and delivers them, which clears background_ before the caller goes on.
  if (scriptedAway_ >= 0) {
    away = {scriptedAway_, true};
    scriptedAway_ = -1;
    for (Uint32 type : {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}) {
      SDL_Event event{};
      event.type = type;
      SDL_PushEvent(&event);
    }
    DeliverPending(queue);
    return away;
  }
  const std::uint64_t start = SDL_GetPerformanceCounter();
  while (background_ && !closeRequested_ && !stop()) {
    // With a null event SDL leaves what arrived in the queue for DeliverPending. The 250 ms limit
    // makes sure stop() is asked again even when nothing happens.
    SDL_WaitEventTimeout(nullptr, 250);  // sleeps until something happens
    DeliverPending(queue);
  }
  away.seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                 static_cast<double>(SDL_GetPerformanceFrequency());
  return away;
}

void SdlWindow::SetBackground(bool background) {
  // Two events announce one move to the background; the second changes nothing here, so the
  // pointers are cancelled once.
  if (background == background_) return;
  background_ = background;
  if (background && mapper_) mapper_->CancelAll();  // no release will be seen meanwhile
}

void SdlWindow::Handle(const SDL_Event& event, InputQueue& queue) {
  PointerMapper& mapper = *mapper_;
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      queue.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closeRequested_ = true;
        queue.RequestQuit();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                 event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                 event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        mapper.CancelAll();  // no pointer stays held while we cannot see its release
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        mapper.SetScreenHeight(static_cast<float>(DrawableSize().y));
      }
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetBackground(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetBackground(false);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetBackground(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetBackground(false);
      break;
    case SDL_KEYDOWN:
      // Without this, holding F11 would flip fullscreen back and forth at the key repeat rate.
      if (event.key.repeat) break;
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        queue.PushKey(Key::Escape);
      } else if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
        if (handleF11_) SetFullscreen(!fullscreen_);
        queue.PushKey(Key::F11);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive on their own
      const auto button = event.button.button == SDL_BUTTON_LEFT    ? PointerMapper::Button::Left
                          : event.button.button == SDL_BUTTON_RIGHT ? PointerMapper::Button::Right
                                                                    : PointerMapper::Button::Middle;
      mapper.MouseButton(
          button, event.type == SDL_MOUSEBUTTONDOWN,
          ToDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      mapper.MouseMove(
          ToDrawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      float notches = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      int x = 0, y = 0;
      // The wheel is placed at SDL's last known mouse position, which is in window units like the
      // other mouse events.
      SDL_GetMouseState(&x, &y);
      mapper.MouseWheel(notches, ToDrawable(static_cast<float>(x), static_cast<float>(y)));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, seen as a finger
      const glm::ivec2 size = DrawableSize();
      // Scaling by size - 1 puts the fraction 1.0 on the last pixel, 1919 in a drawable 1920 wide,
      // and mirrors the division in InjectFinger.
      const glm::vec2 p(event.tfinger.x * static_cast<float>(size.x - 1),
                        event.tfinger.y * static_cast<float>(size.y - 1));
      const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) mapper.FingerDown(finger, p);
      if (event.type == SDL_FINGERMOTION) mapper.FingerMove(finger, p);
      if (event.type == SDL_FINGERUP) mapper.FingerUp(finger, p);
      break;
    }
    default:
      break;
  }
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

// Sleeps until the next deadline, and does nothing for a rate of zero or less. Deadlines advance
// by whole periods rather than from the current time, so small delays are made up: at 50 fps the
// period is 20 ms, and a call 5 ms past its deadline waits 15 ms. Being more than a period late
// restarts the schedule, which avoids a burst of unpaced frames. Rounding down to milliseconds may
// wake slightly early, but that error does not build up.
void SdlWindow::PaceFrame(double fps) {
  if (fps <= 0) return;
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const auto period = static_cast<std::uint64_t>(static_cast<double>(frequency) / fps);
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;  // fell behind: restart
  nextFrame_ += period;
  if (nextFrame_ > now) {
    const auto ms = static_cast<Uint32>((nextFrame_ - now) * 1000 / frequency);
    if (ms > 0) SDL_Delay(ms);
  }
}

void SdlWindow::SetFullscreen(bool on) {
  // The flag follows SDL's answer, so after a refused switch the next F11 asks for the same mode
  // again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
}

}  // namespace stk
