// Writes the project's own checkable parts into a folder, for the tests
// that drive the tool from a script (the batch on a Slurm cluster):
// pass.step, whose check passes, and fail.step, whose area row fails.
//
//   make_test_parts FOLDER

#include <cstdio>
#include <string>

#include "ValidatedPart.h"

// The tool's own types, in a program of its own.
using namespace idcard;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_test_parts FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (!WriteValidatedPlate(folder + "/pass.step") ||
      !WriteValidatedPlate(folder + "/fail.step", 1.01)) {
    std::fprintf(stderr, "make_test_parts: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
