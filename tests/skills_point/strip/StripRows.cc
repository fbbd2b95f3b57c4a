// strip_rows OUT IN...: stacks the strips IN (PNG, one cast each) into OUT, one row per strip, the narrower rows
// padded with black. Exit 0 when written, 1 when a strip cannot be read or OUT cannot be written, 2 for a bad
// command line. (Named .cc so that the test program's source glob leaves it out.)
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/Image.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: strip_rows OUT IN...\n");
    return 2;
  }
  std::vector<engine::Image> rows;
  int width = 0, height = 0;
  for (int i = 2; i < argc; ++i) {
    engine::Result<engine::Image> row = engine::Image::LoadPng(argv[i]);
    if (!row) {
      std::fprintf(stderr, "strip_rows: %s: %s\n", argv[i], row.Error().c_str());
      return 1;
    }
    width = std::max(width, row.Value().Width());
    height += row.Value().Height();
    rows.push_back(row.Value());
  }
  engine::Image out(width, height);
  int top = 0;
  for (const engine::Image& row : rows) {
    for (int y = 0; y < row.Height(); ++y)
      for (int x = 0; x < width; ++x)
        out.SetRgba(x, top + y, x < row.Width() ? row.GetRgba(x, y) : engine::Image::Rgba{0, 0, 0, 255});
    top += row.Height();
  }
  if (!out.SavePng(argv[1])) {
    std::fprintf(stderr, "strip_rows: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%zu rows, %d x %d, written to %s\n", rows.size(), width, height, argv[1]);
  return 0;
}
