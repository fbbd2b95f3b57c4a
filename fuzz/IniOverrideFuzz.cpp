// One data file of the player's data folder, INI/<file>, standing in for the packaged one, read by its
// loader over the packaged data set. The first byte of the input picks the file (rule constants, items,
// troop types, formations, skills, combos, item conditions), the rest is its text.
//
// The packaged data files are trusted and fail loudly; an override lies in the player's folder. What holds
// whatever it says:
// - its loader ends in the tables or in a DataError with its reason; any other exception or a crash is a
//   finding;
// - a second read of the same file gives the same outcome.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "data/DataError.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"
#include "data/Info.h"
#include "data/MagicLoader.h"
#include "data/MorvuLoader.h"
#include "data/SectionReader.h"
#include "data/Setup.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

struct Override {
  const char* file;
  std::function<void()> load;
};

const Override kOverrides[] = {
    {"INI/SETUP", [] { data::Setup::LoadSetup(); }},
    {"INI/MORVU", [] { data::Loader::MorvuLoader::LoadMorvu(); }},
    {"INI/MORVU_EXTRACONDITION", [] { data::Loader::MorvuLoader::LoadMorvuExtraCondition(); }},
    {"INI/SOLDIER", [] { data::Loader::ForceLoader::LoadForce(); }},
    {"INI/FORMATION", [] { data::Loader::FormationLoader::LoadFormation(); }},
    {"INI/MAGIC", [] { data::Loader::MagicLoader::LoadMagic(); }},
    {"INI/MAGIC_CB", [] { data::Loader::MagicLoader::LoadMagicCB(); }},
};
constexpr size_t kCount = sizeof kOverrides / sizeof kOverrides[0];

class OverrideLoads {
 public:
  OverrideLoads() {
    engine::Log::SetEchoToStderr(false);
    engine::TextAssets::SetRoot(GAME_ASSETS_DIR);
    data::SectionReader::SetDataFolder(folder_.Path());
  }

  void Run(std::string_view input) const {
    if (input.empty()) return;
    const Override& o = kOverrides[static_cast<unsigned char>(input[0]) % kCount];
    folder_.Write(o.file, input.substr(1));
    const std::optional<std::string> first = Load(o);
    const std::optional<std::string> second = Load(o);
    FUZZ_REQUIRE(first == second, std::string(o.file) + " read twice gave two outcomes");
  }

 private:
  // Nothing when the load took the file, else the DataError's text.
  std::optional<std::string> Load(const Override& o) const {
    data::Info::Reset();
    data::Setup::Instance() = data::Setup();
    try {
      o.load();
      return std::nullopt;
    } catch (const data::DataError& e) {
      const std::string what = e.what();
      FUZZ_REQUIRE(!what.empty(), "a DataError gives its reason");
      return what;
    } catch (const std::exception& e) {
      fuzz::Finding("an override ends in its tables or a DataError", e.what());
    }
  }

  fuzz::TempFolder folder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const OverrideLoads loads;
  loads.Run(fuzz::AsText({data, size}));
  return 0;
}
