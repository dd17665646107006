// Draws the icon files at build time: busker_icon DIR NAME.
#include <iostream>

#include "app/IconPainter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: busker_icon DIR NAME\n";
    return 2;
  }
  return busker::IconPainter::Paint(argv[1], argv[2]) ? 0 : 1;
}
