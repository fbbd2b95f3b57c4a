// PNG decoding of arbitrary bytes under the caps the game decodes with: the default cap of the packaged
// pictures and the smaller cap of the mod portraits, which come from the player's folder.
//
// What holds for any bytes:
// - decoding ends in an image or in an error message, never in a crash (and never hangs: the runner's
//   -timeout turns a hang into a finding);
// - a decoded image is no larger than the cap, at least one pixel each way, four bytes a pixel;
// - a cap only refuses: under the mod portrait cap the same bytes give the same image when it fits and an
//   error when it does not, and bytes the larger cap refuses are refused under the smaller one too;
// - a decoded picture encodes to PNG, which decodes again to the same pixels.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "ui/assets/FaceLoader.h"

namespace {

constexpr engine::ImageSizeCap kPackagedCap{};
constexpr engine::ImageSizeCap kModPortraitCap = ui::Loader::FaceLoader::kModPortraitCap;
static_assert(kModPortraitCap.width <= kPackagedCap.width && kModPortraitCap.height <= kPackagedCap.height);

// Re-encoding is checked on pictures up to this many pixels, so a large one does not slow the run down.
constexpr long long kReencodeLimit = 512 * 512;

std::string Size(const engine::Image& image) {
  return std::to_string(image.Width()) + " x " + std::to_string(image.Height());
}

void RequireWellFormed(const engine::Image& image, engine::ImageSizeCap cap) {
  FUZZ_REQUIRE(image.Width() >= 1 && image.Height() >= 1 && image.Width() <= cap.width && image.Height() <= cap.height,
               Size(image));
  FUZZ_REQUIRE(image.Pixels().size() == static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()) * 4,
               Size(image) + " with " + std::to_string(image.Pixels().size()) + " bytes");
}

bool Fits(const engine::Image& image, engine::ImageSizeCap cap) {
  return image.Width() <= cap.width && image.Height() <= cap.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoToStderr(false);  // a refused picture logs a warning
    return true;
  }();
  (void)quiet;
  const std::span<const uint8_t> bytes(data, size);

  const engine::Result<engine::Image> packaged = engine::Image::DecodePng(bytes, kPackagedCap);
  const engine::Result<engine::Image> portrait = engine::Image::DecodePng(bytes, kModPortraitCap);
  FUZZ_REQUIRE(packaged || !packaged.Error().empty(), "a refusal says why");
  FUZZ_REQUIRE(portrait || !portrait.Error().empty(), "a refusal says why");
  if (!packaged) {
    FUZZ_REQUIRE(!portrait, "the smaller cap decodes what the larger one refuses (" + packaged.Error() + ")");
    return 0;
  }
  RequireWellFormed(*packaged, kPackagedCap);
  if (Fits(*packaged, kModPortraitCap)) {
    FUZZ_REQUIRE(portrait,
                 "a picture of " + Size(*packaged) + " is refused under the mod portrait cap: " + portrait.Error());
    FUZZ_REQUIRE(portrait->Width() == packaged->Width() && portrait->Height() == packaged->Height() &&
                     portrait->Pixels() == packaged->Pixels(),
                 "two decodes differ: " + Size(*packaged) + " and " + Size(*portrait));
  } else {
    FUZZ_REQUIRE(!portrait, "a picture of " + Size(*packaged) + " passes the mod portrait cap");
  }

  if (static_cast<long long>(packaged->Width()) * packaged->Height() > kReencodeLimit) return 0;
  const engine::Result<std::vector<uint8_t>> encoded = packaged->EncodePng();
  FUZZ_REQUIRE(encoded, "a decoded picture of " + Size(*packaged) + " encodes: " + encoded.Error());
  const engine::Result<engine::Image> again =
      engine::Image::DecodePng(*encoded, engine::ImageSizeCap{packaged->Width(), packaged->Height()});
  FUZZ_REQUIRE(again, "the encoded picture decodes: " + again.Error());
  FUZZ_REQUIRE(again->Width() == packaged->Width() && again->Height() == packaged->Height() &&
                   again->Pixels() == packaged->Pixels(),
               "the encoded picture of " + Size(*packaged) + " decodes to " + Size(*again) + " or other pixels");
  return 0;
}
