// strip_check FILE: exit 0 when the PNG holds at least two different colours, 1 when it is uniform or cannot
// be read.
#include <cstdio>

#include "engine/Image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: strip_check FILE\n");
    return 2;
  }
  engine::Result<engine::Image> image = engine::Image::LoadPng(argv[1]);
  if (!image) {
    std::fprintf(stderr, "strip_check: %s\n", image.Error().c_str());
    return 1;
  }
  const engine::Image& img = image.Value();
  if (img.Empty()) return 1;
  engine::Image::Rgba first = img.GetRgba(0, 0);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (!(img.GetRgba(x, y) == first)) {
        std::printf("%d x %d, not uniform\n", img.Width(), img.Height());
        return 0;
      }
  std::fprintf(stderr, "strip_check: %s is one colour\n", argv[1]);
  return 1;
}
