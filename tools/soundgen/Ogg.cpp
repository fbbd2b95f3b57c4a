/*
 * Turns interleaved float samples into an Ogg Vorbis file and back again. The encoder feeds the
 * samples to libvorbis in chunks, collects the finished Ogg pages in memory and only then hands
 * them to the disk writer. The checked variant joins both directions: it encodes, decodes its own
 * file, measures the decoded peak and repeats with quieter samples while that peak is too high.
 * Failures travel up through the error string.
 */
#include "Ogg.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <vector>

namespace soundgen {
namespace {

// A page's header and body are separate buffers owned by the stream, so both are copied, header
// first, before the next libogg call reuses them.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = "cannot write " + temp;
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands before the && so that the file is closed even after a short write; it also
  // reports data that failed only when flushed.
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

bool WriteOgg(const std::string& path, const Buffer& pcm, int channels, int rate, float quality, std::string& error) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    error = "the encoder refused its settings";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x53474e44);  // fixed: the same samples give the same bytes

  std::vector<unsigned char> out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

  // A frame is one sample for each channel. With 10000 frames the loop submits 4096, 4096 and
  // 1808, then 0.
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  const size_t chunk = 4096;
  bool eos = false;
  for (size_t at = 0; !eos;) {
    size_t n = std::min(chunk, frames - at);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = pcm[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    } else {
      // Zero frames tell libvorbis that the input has ended. The last packet then carries the end
      // mark, and the page holding it sets eos, which is what ends the outer loop.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          Append(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return WriteWhole(path, out, error);
}

std::optional<Decoded> ReadOgg(const std::string& path, std::string& error) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    error = "not an Ogg Vorbis file: " + path;
    return std::nullopt;
  }
  Decoded d;
  vorbis_info* vi = ov_info(&vf, -1);
  d.channels = vi->channels;
  d.rate = static_cast<int>(vi->rate);
  d.seconds = ov_time_total(&vf, -1);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    // A negative count is an error or a gap in the data, and either one rejects the whole file.
    if (n < 0) {
      ov_clear(&vf);
      error = "damaged Ogg Vorbis file: " + path;
      return std::nullopt;
    }
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < d.channels; ++c) d.pcm.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  return d;
}

std::optional<Written> WriteChecked(const std::string& path, Buffer pcm, int channels, int rate, float quality,
                                    float maxPeakDb, std::string& error) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!WriteOgg(path, pcm, channels, rate, quality, error)) return std::nullopt;
    std::optional<Decoded> back = ReadOgg(path, error);
    if (!back) return std::nullopt;
    float peak = PeakDb(back->pcm);
    if (peak < maxPeakDb) return Written{peak, ActiveLoudness(back->pcm, channels, rate), back->seconds};
    // The extra 0.2 dB aims a little under the limit. With a limit of -1 and a decoded peak of
    // -0.5, the change is -0.7 dB. It builds on earlier attempts, since pcm is this function's own
    // copy and stays scaled.
    const float down = Db(maxPeakDb - peak - 0.2f);
    for (float& s : pcm) s *= down;
  }
  error = "the peaks of " + path + " stay too high";
  return std::nullopt;
}

}  // namespace soundgen
