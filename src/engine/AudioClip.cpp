#include "engine/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint64_t U64(const unsigned char* p) { return static_cast<uint64_t>(U32(p)) | static_cast<uint64_t>(U32(p + 4)) << 32; }

std::optional<std::vector<unsigned char>> ReadRange(std::ifstream& in, std::streamoff from, size_t count) {
  std::vector<unsigned char> bytes(count);
  in.clear();
  in.seekg(from);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  if (in.gcount() != static_cast<std::streamsize>(count)) return std::nullopt;
  return bytes;
}

// RIFF WAVE: the "fmt " chunk gives the bytes per second, the "data" chunk the size of the samples.
std::optional<double> WavLength(std::ifstream& in, std::streamoff size) {
  uint32_t byteRate = 0;
  std::streamoff at = 12;
  while (at + 8 <= size) {
    auto head = ReadRange(in, at, 8);
    if (!head) return std::nullopt;
    uint32_t chunk = U32(head->data() + 4);
    if (std::memcmp(head->data(), "fmt ", 4) == 0) {
      if (chunk < 16) return std::nullopt;
      auto fmt = ReadRange(in, at + 8, 16);
      if (!fmt) return std::nullopt;
      byteRate = U32(fmt->data() + 8);
    } else if (std::memcmp(head->data(), "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // A streamed file may claim more data than it holds: count only what is there.
      std::streamoff available = size - (at + 8);
      std::streamoff bytes = std::min<std::streamoff>(chunk, available < 0 ? 0 : available);
      return static_cast<double>(bytes) / byteRate;
    }
    at += 8 + static_cast<std::streamoff>(chunk) + (chunk & 1);
  }
  return std::nullopt;
}

// Ogg: the first packet names the codec and its rate; the granule position of the last page counts samples.
std::optional<double> OggLength(std::ifstream& in, std::streamoff size) {
  auto first = ReadRange(in, 0, static_cast<size_t>(std::min<std::streamoff>(size, 4096)));
  if (!first || first->size() < 28) return std::nullopt;
  size_t segments = (*first)[26];
  size_t packet = 27 + segments;
  if (packet + 19 > first->size()) return std::nullopt;
  const unsigned char* p = first->data() + packet;
  double rate = 0;
  uint64_t skip = 0;
  if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
    rate = U32(p + 12);
  } else if (std::memcmp(p, "OpusHead", 8) == 0) {
    rate = 48000;  // Opus granules always count 48 kHz samples
    skip = U16(p + 10);
  } else {
    return std::nullopt;
  }
  if (rate <= 0) return std::nullopt;
  // The last page starts with the last "OggS" of the file; it lies within the last 64 KiB.
  std::streamoff tail = std::min<std::streamoff>(size, 65536 + 27);
  auto end = ReadRange(in, size - tail, static_cast<size_t>(tail));
  if (!end) return std::nullopt;
  for (size_t i = end->size() >= 27 ? end->size() - 27 : 0;; --i) {
    const unsigned char* page = end->data() + i;
    if (std::memcmp(page, "OggS", 4) == 0 && page[4] == 0) {
      uint64_t granule = U64(page + 6);
      if (granule == UINT64_MAX || granule < skip) return std::nullopt;
      return static_cast<double>(granule - skip) / rate;
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> AudioClip::ReadFileLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 12) return std::nullopt;
  auto magic = ReadRange(in, 0, 12);
  if (!magic) return std::nullopt;
  if (std::memcmp(magic->data(), "RIFF", 4) == 0 && std::memcmp(magic->data() + 8, "WAVE", 4) == 0)
    return WavLength(in, size);
  if (std::memcmp(magic->data(), "OggS", 4) == 0) return OggLength(in, size);
  return std::nullopt;
}

}  // namespace engine
