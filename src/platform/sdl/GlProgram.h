#pragma once
// A linked shader program. The #version line is chosen at run time so one source serves
// OpenGL 3.3 core and OpenGL ES 3.0; the sources keep to what both languages share.
#include "platform/sdl/GlApi.h"

#include <string>

namespace stk {

class GlProgram {
 public:
  GlProgram(const GlApi& gl, bool gles, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Ok() const { return id_ != 0; }
  const std::string& Error() const { return error_; }
  GLuint Id() const { return id_; }
  GLint Uniform(const char* name) const;

 private:
  GLuint Compile(GLenum stage, const char* source);

  const GlApi& gl_;
  bool gles_;
  GLuint id_ = 0;
  std::string error_;
};

}  // namespace stk
