#pragma once
// The stockade program: command line, headless or windowed run, scripts and state dump.
namespace stk {
int RunApplication(int argc, char** argv);
}
