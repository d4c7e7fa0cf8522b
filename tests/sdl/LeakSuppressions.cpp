// Under AddressSanitizer: the GL driver, X11 and SDL's sound back ends keep allocations for
// the life of the process (caches, dlopen'ed modules) that the leak checker would report.
// Only their libraries are excused; leaks in our own code still fail the run.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX\n"
         "leak:libGL.so\n"
         "leak:libEGL\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:_dri.so\n"
         "leak:libdrm\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libSDL2\n"
         "leak:libasound\n"
         "leak:libpulse\n"
         "leak:libdbus\n";
}
