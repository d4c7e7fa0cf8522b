// SDL and SDL_mixer opened on the first call into them instead of when the program starts.
//
// Linked the ordinary way, the two bring about 65 libraries with them (SDL_mixer's codecs
// and synthesizer with GLib, JACK and PulseAudio, SDL's X11 and Wayland clients), and the
// dynamic loader maps and relocates every one of them before main() runs: about a third of
// a headless run's start-up, for libraries it never calls. Built with
// STOCKADE_SDL_AT_RUN_TIME, this file defines each SDL function the program calls as a
// small forwarder: the first call opens the library (once, under the loader's own lock
// through a function-local static) and looks the function up; later calls go straight
// through. When a library cannot be opened, the forwarders answer as SDL does on failure
// (SDL_InitSubSystem and Mix_OpenAudio return -1, pointers are null) and SDL_GetError
// names what was missing, so the window and the sound device report it and the game goes
// on headless or silently.
//
// Only the functions the program uses are listed; a new SDL call needs a line here (the
// link fails without it), and the compiler checks each line against SDL's own declaration.
#ifdef STOCKADE_SDL_AT_RUN_TIME

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <string>

#ifndef STOCKADE_SDL_LIBRARY
#define STOCKADE_SDL_LIBRARY "libSDL2-2.0.so.0"
#endif
#ifndef STOCKADE_SDL_MIXER_LIBRARY
#define STOCKADE_SDL_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace stk {
namespace {

struct SharedLibrary {
  void* handle = nullptr;
  std::string error;  // why it could not be opened

  explicit SharedLibrary(const char* soname) {
    handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      error = std::string("cannot load ") + soname + (why ? std::string(": ") + why : "");
    }
  }
};

SharedLibrary& Video() {
  static SharedLibrary library(STOCKADE_SDL_LIBRARY);
  return library;
}

SharedLibrary& Mixer() {
  static SharedLibrary library(STOCKADE_SDL_MIXER_LIBRARY);
  return library;
}

void* Symbol(SharedLibrary& library, const char* name) {
  return library.handle ? dlsym(library.handle, name) : nullptr;
}

// A forwarder found nothing to call: SDL is told why (when SDL itself is there), so that
// SDL_GetError names the missing library or function as it names any other failure.
void Missing(SharedLibrary& library, const char* name) {
  using SetError = int (*)(const char*, ...);
  static const auto setError = reinterpret_cast<SetError>(Symbol(Video(), "SDL_SetError"));
  if (!setError) return;  // SDL_GetError then reports why SDL could not be opened
  const std::string why = library.handle ? std::string("no function ") + name : library.error;
  setError("%s", why.c_str());
}

}  // namespace
}  // namespace stk

// One forwarder: its own signature (checked against SDL's declaration), the call, and the
// answer given when the function is not there.
#define STK_SDL_FORWARD(library, type, name, params, args, fallback)               \
  extern "C" type name params {                                                    \
    static const auto fn =                                                         \
        reinterpret_cast<decltype(&name)>(::stk::Symbol(::stk::library(), #name)); \
    if (!fn) {                                                                     \
      ::stk::Missing(::stk::library(), #name);                                     \
      return fallback;                                                             \
    }                                                                              \
    return fn args;                                                                \
  }

extern "C" const char* SDL_GetError(void) {
  static const auto fn =
      reinterpret_cast<decltype(&SDL_GetError)>(::stk::Symbol(::stk::Video(), "SDL_GetError"));
  return fn ? fn() : ::stk::Video().error.c_str();
}

STK_SDL_FORWARD(Video, int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
STK_SDL_FORWARD(Video, void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
STK_SDL_FORWARD(Video, void, SDL_Delay, (Uint32 ms), (ms), void())
STK_SDL_FORWARD(Video, Uint64, SDL_GetPerformanceCounter, (void), (), 0)
STK_SDL_FORWARD(Video, Uint64, SDL_GetPerformanceFrequency, (void), (), 1)
STK_SDL_FORWARD(Video, SDL_Window*, SDL_CreateWindow,
                (const char* title, int x, int y, int w, int h, Uint32 flags),
                (title, x, y, w, h, flags), nullptr)
STK_SDL_FORWARD(Video, void, SDL_DestroyWindow, (SDL_Window * window), (window), void())
STK_SDL_FORWARD(Video, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h),
                (window, w, h), void())
STK_SDL_FORWARD(Video, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags),
                (window, flags), -1)
STK_SDL_FORWARD(Video, int, SDL_PollEvent, (SDL_Event * event), (event), 0)
STK_SDL_FORWARD(Video, int, SDL_PushEvent, (SDL_Event * event), (event), -1)
STK_SDL_FORWARD(Video, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout),
                (event, timeout), 0)
STK_SDL_FORWARD(Video, Uint32, SDL_GetWindowID, (SDL_Window * window), (window), 0)
STK_SDL_FORWARD(Video, Uint32, SDL_GetMouseState, (int* x, int* y), (x, y), 0)
STK_SDL_FORWARD(Video, void, SDL_GL_ResetAttributes, (void), (), void())
STK_SDL_FORWARD(Video, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
STK_SDL_FORWARD(Video, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window),
                nullptr)
STK_SDL_FORWARD(Video, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context), void())
STK_SDL_FORWARD(Video, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h),
                (window, w, h), void())
STK_SDL_FORWARD(Video, void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)
STK_SDL_FORWARD(Video, int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
STK_SDL_FORWARD(Video, void, SDL_GL_SwapWindow, (SDL_Window * window), (window), void())

STK_SDL_FORWARD(Mixer, int, Mix_OpenAudio,
                (int frequency, Uint16 format, int channels, int chunksize),
                (frequency, format, channels, chunksize), -1)
STK_SDL_FORWARD(Mixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                (frequency, format, channels), 0)
STK_SDL_FORWARD(Mixer, void, Mix_CloseAudio, (void), (), void())
STK_SDL_FORWARD(Mixer, int, Mix_AllocateChannels, (int numchans), (numchans), 0)
STK_SDL_FORWARD(Mixer, Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * mem, Uint32 len), (mem, len),
                nullptr)
STK_SDL_FORWARD(Mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), void())
STK_SDL_FORWARD(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
                (channel, chunk, loops), -1)
STK_SDL_FORWARD(Mixer, int, Mix_HaltChannel, (int channel), (channel), 0)
STK_SDL_FORWARD(Mixer, int, Mix_Playing, (int channel), (channel), 0)
STK_SDL_FORWARD(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
STK_SDL_FORWARD(Mixer, void, Mix_Pause, (int channel), (channel), void())
STK_SDL_FORWARD(Mixer, void, Mix_Resume, (int channel), (channel), void())

#undef STK_SDL_FORWARD

#endif  // STOCKADE_SDL_AT_RUN_TIME
