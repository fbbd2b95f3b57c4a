// A whole save slot file as it lies in the player's Saves/ folder: through the Base64 layer, the cipher, the
// XML reader, the staged load and the checks of what a world may hold and of its consistency, over the
// packaged data set with the small test save running.
//
// A slot is the player's file and nothing in it is trusted. What holds whatever it says:
// - the load never throws and never crashes, and the input lock is free afterwards;
// - a refused slot gives a reason and leaves the running game exactly as it was;
// - a loaded slot gives a world within what a world may hold, consistent, that saves into another slot (the
//   save never refuses a world the load took) which loads again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "SaveFuzzSupport.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/WorldCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "saves/Paths.h"
#include "saves/Record.h"
#include "saves/SaveDocument.h"

namespace {

class SlotLoads {
 public:
  SlotLoads() {
    engine::Log::SetEchoToStderr(false);
    engine::TextAssets::SetRoot(GAME_ASSETS_DIR);
    saves::Paths::SetBase(folder_.Path());
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::InstallLoadStep();
    small_ = engine::Files::ReadText(fuzz::FixturePath("saves/small.xml")).value_or("");
    FUZZ_REQUIRE(!small_.empty(), "the small test save");
    Restart();
  }

  void Run(std::string_view bytes) const {
    folder_.Write("Saves/" + campaign::Controller::Instance().saveName() + "02.SAV", bytes);
    const std::string before = fuzz::RunningGame();
    saves::RecordResult result;
    try {
      result = saves::Record::Instance().LoadRecord(1);
    } catch (const std::exception& e) {
      fuzz::Finding("a load never throws", e.what());
    }
    FUZZ_REQUIRE(!campaign::Controller::Instance().ButtonBan, "the lock is free after a load");
    if (!result) {
      FUZZ_REQUIRE(!result.message.empty(), "a refusal gives its reason");
      FUZZ_REQUIRE(fuzz::RunningGame() == before, "a refused load changed the game: " + result.message);
      return;
    }
    const std::vector<std::string> problems = data::CheckWorld();
    FUZZ_REQUIRE(problems.empty(), "a loaded world is consistent: " + problems.front());
    saves::RecordResult saved = saves::Record::Instance().SaveRecord(2);
    FUZZ_REQUIRE(saved, "a world the load took saves: " + saved.message);
    saves::RecordResult again = saves::Record::Instance().LoadRecord(2);
    FUZZ_REQUIRE(again, "the saved slot loads: " + again.message);
    Restart();
  }

 private:
  void Restart() const {
    saves::RecordResult loaded = saves::Record::Instance().LoadText(small_);
    FUZZ_REQUIRE(loaded, loaded.message);
  }

  fuzz::TempFolder folder_;
  std::string small_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SlotLoads loads;
  loads.Run(fuzz::AsText({data, size}));
  return 0;
}
