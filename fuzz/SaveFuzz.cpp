// A saved game's document, as the save service reads a slot once the cipher layers are off, over the packaged
// data set with the small test save running.
//
// A slot is the player's file and nothing in it is trusted. What holds whatever it says:
// - the load never throws and never crashes, and the input lock is free afterwards;
// - a refused document gives a reason and leaves the running game exactly as it was;
// - a loaded document gives a world that saves to a text the game loads again (the positions it rounds aside,
//   nothing is lost on the way).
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
#include "engine/Files.h"
#include "engine/Log.h"
#include "saves/Record.h"
#include "saves/SaveDocument.h"

namespace {

class SaveLoads {
 public:
  SaveLoads() {
    engine::Log::SetEchoToStderr(false);
    engine::TextAssets::SetRoot(GAME_ASSETS_DIR);
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::InstallLoadStep();
    std::optional<std::string> small = engine::Files::ReadText(fuzz::FixturePath("saves/small.xml"));
    FUZZ_REQUIRE(small, "the small test save");
    saves::RecordResult loaded = saves::Record::Instance().LoadText(*small);
    FUZZ_REQUIRE(loaded, loaded.message);
    base_ = fuzz::RunningGame();
  }

  void Run(std::string_view text) const {
    saves::RecordResult result;
    try {
      result = saves::Record::Instance().LoadText(text);
    } catch (const std::exception& e) {
      fuzz::Finding("a load never throws", e.what());
    }
    FUZZ_REQUIRE(!campaign::Controller::Instance().ButtonBan, "the lock is free after a load");
    if (!result) {
      FUZZ_REQUIRE(!result.message.empty(), "a refusal gives its reason");
      FUZZ_REQUIRE(fuzz::RunningGame() == base_, "a refused load changed the game: " + result.message);
      return;
    }
    const std::string first = fuzz::RunningGame();
    engine::Result<saves::SaveGame> again = saves::SaveDocument::Read(first);
    FUZZ_REQUIRE(again.Ok(), "a loaded world saves to a readable text: " + again.Error());
    saves::RecordResult reloaded = saves::Record::Instance().LoadText(first);
    FUZZ_REQUIRE(reloaded, "a loaded world saves to a loadable text: " + reloaded.message);
    // Back to the small save for the next input.
    std::optional<std::string> small = engine::Files::ReadText(fuzz::FixturePath("saves/small.xml"));
    FUZZ_REQUIRE(small && saves::Record::Instance().LoadText(*small), "the small test save loads again");
  }

 private:
  std::string base_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SaveLoads loads;
  loads.Run(fuzz::AsText({data, size}));
  return 0;
}
