// An RGBA image of 8-bit channels, read from and written to PNG.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/Vec.h"

namespace engine {

// The largest PNG the decoders accept unless told otherwise; portraits and map pictures are far
// smaller, and the cap keeps a hostile file from claiming gigabytes.
struct ImageSizeCap {
  int width = 4096;
  int height = 4096;
};

// Pixels run row by row from the top-left corner, four bytes each: red, green, blue, alpha.
// Decoding needs no display: it works in a headless process without any video set-up.
class Image {
 public:
  struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
  };

  Image() = default;
  // A transparent black image; negative sizes count as 0.
  Image(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  // Coordinates outside the image are clamped to its nearest edge, so a position just off the
  // border reads the border pixel; an empty image reads transparent black.
  Rgba GetRgba(int x, int y) const;
  // Each channel as byte / 255.
  Color GetPixel(int x, int y) const;
  // Writes outside the image are ignored. Colour channels are clamped to [0, 1], scaled by 255 and
  // rounded to the nearest byte (halves to even).
  void SetRgba(int x, int y, Rgba value);
  void SetPixel(int x, int y, Color color);

  // PNG only, any colour type and bit depth, through libpng. The size in the PNG header is checked
  // against the cap before anything is allocated; a larger image is refused. Damaged or truncated data
  // (a chunk cut short anywhere up to IEND, a bad checksum, missing image data) fails with a message,
  // never with a half-decoded image and never by hanging. Nothing is logged here: the caller reports
  // the message once, with the name of the picture.
  static Result<Image> DecodePng(std::span<const uint8_t> bytes, ImageSizeCap cap = {});
  // Reads the header from the file first, so a file whose header is over the cap is refused without
  // reading the rest of it; then decodes as DecodePng. Every message names the file.
  static Result<Image> LoadPng(const std::string& path, ImageSizeCap cap = {});

  Result<std::vector<uint8_t>> EncodePng() const;
  // Through a temporary file and a rename; false (and an error logged) on failure.
  bool SavePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
