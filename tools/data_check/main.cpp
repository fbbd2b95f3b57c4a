// data_check [--assets DIR]: loads every scenario of the data set with every table and lists, one line
// each, the cross-references and list lengths the game would trip over. Exits 0 when the data set is clean.
#include <iostream>
#include <string>
#include <vector>

#include "data_check/DataCheck.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return datacheck::Run(args, std::cout, std::cerr);
}
