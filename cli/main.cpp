#include "cli/ConsoleProgram.h"

int main(int argc, char** argv) {
  return drahtolin::RunConsoleProgram(argc, argv);
}
