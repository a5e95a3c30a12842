// Writes the tag library's compiled-in provider catalogue to the file named
// by the first argument, so the workbench's resource is that same text.
#include "providers/providers.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sonmill_provider_catalogue OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << kolo::providers::catalog().dump(2) << '\n';
  return out.good() ? 0 : 1;
}
