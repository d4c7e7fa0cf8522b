/*
 * Hands the command line to RunApplication and returns its exit code.
 */
#include "app/Application.h"

int main(int argc, char** argv) { return stk::RunApplication(argc, argv); }
