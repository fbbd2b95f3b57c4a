#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the first chunk, which must be IHDR: length, type, width, height.
constexpr size_t kPngHeaderSize = 24;

uint32_t ReadBigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

struct PngSize {
  int width = 0;
  int height = 0;
};

// The signature and IHDR check, and the cap: enough to refuse a picture before anything is allocated for it.
// Silent: the caller reports the message along with the name of the picture.
Result<PngSize> ReadPngHeader(std::span<const uint8_t> bytes, ImageSizeCap cap) {
  if (bytes.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
    return Result<PngSize>::Fail("not a PNG image");
  if (bytes.size() < kPngHeaderSize) return Result<PngSize>::Fail("truncated PNG: the header is incomplete");
  if (ReadBigEndian(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return Result<PngSize>::Fail("damaged PNG: the header chunk is missing");
  uint32_t w = ReadBigEndian(bytes.data() + 16);
  uint32_t h = ReadBigEndian(bytes.data() + 20);
  if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX)
    return Result<PngSize>::Fail("damaged PNG: invalid size " + std::to_string(w) + " x " + std::to_string(h));
  if (w > static_cast<uint32_t>(std::max(cap.width, 0)) || h > static_cast<uint32_t>(std::max(cap.height, 0)))
    return Result<PngSize>::Fail("PNG of " + std::to_string(w) + " x " + std::to_string(h) +
                                 " is larger than the limit of " + std::to_string(cap.width) + " x " +
                                 std::to_string(cap.height));
  return PngSize{static_cast<int>(w), static_cast<int>(h)};
}

// Every chunk up to IEND must lie whole inside the data. A file cut anywhere, even inside a chunk libpng would
// never look at, is reported as truncated rather than half-trusted. Without IEND the file is taken as long as
// its last chunk is whole: that is a file whose end marker alone was lost, and the decoder still needs all of
// the image data it finds.
Result<bool> CheckChunksAreWhole(std::span<const uint8_t> bytes) {
  constexpr size_t kChunkFrame = 12;  // length, type and checksum around the chunk's data
  size_t at = kPngSignature.size();
  while (at < bytes.size()) {
    size_t left = bytes.size() - at;
    if (left < kChunkFrame) return Result<bool>::Fail("truncated PNG: the last chunk is cut short");
    uint32_t length = ReadBigEndian(bytes.data() + at);
    if (length > 0x7fffffffu) return Result<bool>::Fail("damaged PNG: a chunk length is out of range");
    if (length > left - kChunkFrame) return Result<bool>::Fail("truncated PNG: the last chunk is cut short");
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) break;
    at += kChunkFrame + length;
  }
  return true;
}

// Owns libpng's reading state of one picture; every libpng message goes into image.message, never to a stream.
struct PngReader {
  png_image image{};
  PngReader() { image.version = PNG_IMAGE_VERSION; }
  ~PngReader() { png_image_free(&image); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  std::string Message() const {
    std::string text(image.message, strnlen(image.message, sizeof image.message));
    return text.empty() ? "unknown reason" : text;
  }
};

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string SdlError() {
  const char* e = SDL_GetError();
  std::string text = e && *e ? e : "unknown reason";
  SDL_ClearError();
  return text;
}

// An SDL stream that writes into a growing byte buffer, for encoding without a file.
struct MemoryWriter {
  std::vector<uint8_t>* bytes;
  size_t position = 0;
};

MemoryWriter& WriterOf(SDL_RWops* rw) { return *static_cast<MemoryWriter*>(rw->hidden.unknown.data1); }

Sint64 WriterSize(SDL_RWops* rw) { return static_cast<Sint64>(WriterOf(rw).bytes->size()); }

Sint64 WriterSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryWriter& w = WriterOf(rw);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(w.position)
                                        : static_cast<Sint64>(w.bytes->size());
  Sint64 target = base + offset;
  if (target < 0) return SDL_SetError("seek before the start of the buffer");
  w.position = static_cast<size_t>(target);
  return target;
}

size_t WriterRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  MemoryWriter& w = WriterOf(rw);
  if (size == 0 || w.position >= w.bytes->size()) return 0;
  size_t whole = std::min(count, (w.bytes->size() - w.position) / size);
  std::memcpy(out, w.bytes->data() + w.position, whole * size);
  w.position += whole * size;
  return whole;
}

size_t WriterWrite(SDL_RWops* rw, const void* in, size_t size, size_t count) {
  MemoryWriter& w = WriterOf(rw);
  size_t n = size * count;
  if (n == 0) return 0;
  if (w.position + n > w.bytes->size()) w.bytes->resize(w.position + n);
  std::memcpy(w.bytes->data() + w.position, in, n);
  w.position += n;
  return count;
}

int WriterClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

uint8_t ToByte(float channel) {
  float c = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f);
  return static_cast<uint8_t>(std::nearbyint(c * 255.0f));
}

}  // namespace

Image::Image(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Image::Rgba Image::GetRgba(int x, int y) const {
  if (Empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p =
      pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Color Image::GetPixel(int x, int y) const {
  Rgba p = GetRgba(x, y);
  return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

void Image::SetRgba(int x, int y, Rgba value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  p[0] = value.r;
  p[1] = value.g;
  p[2] = value.b;
  p[3] = value.a;
}

void Image::SetPixel(int x, int y, Color color) {
  SetRgba(x, y, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

Result<Image> Image::DecodePng(std::span<const uint8_t> bytes, ImageSizeCap cap) {
  Result<PngSize> size = ReadPngHeader(bytes, cap);
  if (!size) return Result<Image>::Fail(size.Error());
  if (size->width > INT_MAX / 4) return Result<Image>::Fail("PNG too wide to decode");
  if (Result<bool> whole = CheckChunksAreWhole(bytes); !whole) return Result<Image>::Fail(whole.Error());

  PngReader reader;
  if (!png_image_begin_read_from_memory(&reader.image, bytes.data(), bytes.size()))
    return Result<Image>::Fail("damaged PNG: " + reader.Message());
  if (reader.image.width != static_cast<png_uint_32>(size->width) ||
      reader.image.height != static_cast<png_uint_32>(size->height))
    return Result<Image>::Fail("damaged PNG: decoded size differs from its header");
  // 16-bit pictures without colour-space chunks are taken as sRGB, like 8-bit ones, so their channels are
  // scaled down as they are rather than gamma-converted from linear light.
  reader.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  reader.image.format = PNG_FORMAT_RGBA;

  Image image(size->width, size->height);
  if (!png_image_finish_read(&reader.image, nullptr, image.pixels_.data(), size->width * 4, nullptr))
    return Result<Image>::Fail("damaged or truncated PNG: " + reader.Message());
  return image;
}

Result<Image> Image::LoadPng(const std::string& path, ImageSizeCap cap) {
  if (!Files::FileExists(path)) return Result<Image>::Fail("no PNG file at " + path);
  {
    // The header alone first, so a huge file is refused before it is read.
    std::ifstream in(path, std::ios::binary);
    std::array<uint8_t, kPngHeaderSize> header{};
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    auto got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
    Result<PngSize> size = ReadPngHeader(std::span<const uint8_t>(header.data(), got), cap);
    if (!size) return Result<Image>::Fail(size.Error() + ": " + path);
  }
  std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(path);
  if (!bytes) return Result<Image>::Fail("cannot read " + path);
  Result<Image> image = DecodePng(*bytes, cap);
  if (!image) return Result<Image>::Fail(image.Error() + ": " + path);
  return image;
}

Result<std::vector<uint8_t>> Image::EncodePng() const {
  using Bytes = std::vector<uint8_t>;
  if (Empty()) return Result<Bytes>::Fail("cannot encode an empty image as PNG");
  if (width_ > INT_MAX / 4) return Result<Bytes>::Fail("image too wide to encode");
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                     width_ * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return Result<Bytes>::Fail("cannot prepare the image for PNG: " + SdlError());

  Bytes out;
  MemoryWriter writer{&out};
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return Result<Bytes>::Fail("cannot encode PNG: " + SdlError());
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = WriterSize;
  rw->seek = WriterSeek;
  rw->read = WriterRead;
  rw->write = WriterWrite;
  rw->close = WriterClose;
  rw->hidden.unknown.data1 = &writer;
  int status = IMG_SavePNG_RW(surface.get(), rw, 1);
  if (status != 0) return Result<Bytes>::Fail("cannot encode PNG: " + SdlError());
  return out;
}

bool Image::SavePng(const std::string& path) const {
  Result<std::vector<uint8_t>> bytes = EncodePng();
  if (!bytes) {
    Log::Error(bytes.Error() + ": " + path);
    return false;
  }
  return Files::WriteBytes(path, *bytes);
}

}  // namespace engine
