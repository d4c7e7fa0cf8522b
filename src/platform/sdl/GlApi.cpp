/*
 * Fills the GlApi pointers through SDL in list order and stops at the first lookup that returns
 * null.
 */
#include "platform/sdl/GlApi.h"

#include <SDL.h>

namespace stk {

bool GlApi::Load(std::string* missing) {
// The literals join, so Viewport is looked up as "glViewport".
#define STK_GL_LOAD(type, name)                                     \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                      \
    if (missing) *missing = "gl" #name;                             \
    return false;                                                   \
  }
  STK_GL_FUNCTIONS(STK_GL_LOAD)
#undef STK_GL_LOAD
  return true;
}

}  // namespace stk
