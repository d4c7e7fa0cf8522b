#include "app/Application.h"

#include <cstdio>

namespace stk {
int RunApplication(int, char**) {
  std::puts("stockade");
  return 0;
}
}  // namespace stk
