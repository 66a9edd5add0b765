// Writes the program's sine table file: mathtable OUTPUT (e.g. data/MATH.YOT).
// The program reads the file from its data directory, which may be read-only once
// installed, so the file is shipped rather than made at the first start.
#include <cmath>
#include <cstdio>

#include "base/sine_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mathtable OUTPUT\n");
    return 2;
  }
  const yot::SineTable table = yot::SineTable::Generate();
  if (!yot::WriteSineTable(argv[1], table)) {
    std::fprintf(stderr, "mathtable: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("wrote %s: %d entries, entry 182 = %d, entry 16380 = %d\n", argv[1],
              yot::SineTable::kEntries, table.Entry(182), table.Entry(16380));
  return 0;
}
