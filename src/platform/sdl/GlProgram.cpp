/*
 * Compiles a vertex and a fragment shader and links them into one program, which the destructor
 * deletes. id_ is assigned only after a successful link; a failed compile or link puts the GL log
 * in error_ and deletes what was created. The context has to be current during construction, use
 * and destruction.
 */
#include "platform/sdl/GlProgram.h"

#include <vector>

namespace stk {

GlProgram::GlProgram(const GlApi& gl, bool gles, const char* vertexSource,
                     const char* fragmentSource)
    : gl_(gl), gles_(gles) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  // Skipped after a vertex failure, so error_ keeps the vertex log.
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) gl_.DeleteShader(vs);
    return;
  }
  const GLuint program = gl_.CreateProgram();
  gl_.AttachShader(program, vs);
  gl_.AttachShader(program, fs);
  gl_.LinkProgram(program);
  // GL only marks an attached shader for deletion and frees it with the program.
  gl_.DeleteShader(vs);
  gl_.DeleteShader(fs);
  GLint linked = 0;
  gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[1024] = {};
    gl_.GetProgramInfoLog(program, sizeof log, nullptr, log);
    error_ = std::string("link: ") + log;
    gl_.DeleteProgram(program);
    return;
  }
  id_ = program;
}

GlProgram::~GlProgram() {
  if (id_) gl_.DeleteProgram(id_);
}

GLuint GlProgram::Compile(GLenum stage, const char* source) {
  // #version must precede all other code, so the sources carry none themselves.
  const char* header = gles_ ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  const char* parts[2] = {header, source};
  const GLuint shader = gl_.CreateShader(stage);
  gl_.ShaderSource(shader, 2, parts, nullptr);
  gl_.CompileShader(shader);
  GLint compiled = 0;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[1024] = {};
    gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error_ = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    gl_.DeleteShader(shader);
    return 0;
  }
  return shader;
}

// Gives -1 for a name that is not an active uniform; GL ignores uniform writes to -1.
GLint GlProgram::Uniform(const char* name) const { return gl_.GetUniformLocation(id_, name); }

}  // namespace stk
