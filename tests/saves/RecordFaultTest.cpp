// A save that fails at any step of its write keeps the slot's previous save byte for byte, leaves no
// temporary file, frees the input lock and says why.
#include <string>
#include <vector>

#include "SavedCampaign.h"
#include "saves/RecordSaveHost.h"
#include "ui/hub/SaveHost.h"

namespace apptest {
namespace {

using saves::Record;
using Step = engine::Files::WriteStep;

// Each test arms a fault with SetWriteFaultForTests, runs a save and sets Step::None straight
// after, because the fault is set on engine::Files and not on the Record it is meant for.
class RecordFaultTest : public SavedCampaignTest {
 protected:
  // Saves slot 1 with the fault set and checks what is left.
  void SaveFailing(Step step, int nth, const std::string& reason) {
    SCOPED_TRACE(reason);
    Record& record = Record::Instance();
    const std::string path = record.GetRecordPath(1);
    // Read before the fault is armed, so the check below compares with what the previous save
    // left.
    const std::optional<std::string> old = engine::Files::ReadText(path);
    engine::Files::SetWriteFaultForTests(step, nth);
    bool called = false;
    saves::RecordResult result = record.SaveRecord(1, [&] { called = true; });
    // Disarmed before the checks, so that their own file access and the next save run without a
    // fault.
    engine::Files::SetWriteFaultForTests(Step::None);
    EXPECT_FALSE(result);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(result.message.rfind("cannot save slot 1: ", 0), 0u) << result.message;
    EXPECT_NE(result.message.find(reason), std::string::npos) << result.message;
    EXPECT_FALSE(called);
    EXPECT_FALSE(Ctrl().ButtonBan);
    EXPECT_EQ(engine::Files::ReadText(path), old);
    // Slot 1 is file number 02. The list must hold that one name, so callers need slot 1 saved
    // beforehand and no other slot in the folder.
    EXPECT_EQ(engine::Files::ListFiles(path.substr(0, path.rfind('/'))), std::vector<std::string>{"MORVU02.SAV"});
  }
};

TEST_F(RecordFaultTest, EachFailingWriteStepKeepsThePreviousSaveAndSaysWhy) {
  Record& record = Record::Instance();
  ASSERT_TRUE(record.SaveRecord(1));
  World().system.Day = 17;  // the save that fails would differ

  SaveFailing(Step::Open, 1, "cannot make a temporary file");
  int writes = 0;
  // Finds how many write calls a save makes: if it makes 4, the faults at 1 to 4 fail it, the one
  // at 5 is never reached, the save succeeds and writes stays at 4. The limit only ends the loop
  // should no save succeed.
  for (int nth = 1; nth < 1000; ++nth) {
    engine::Files::SetWriteFaultForTests(Step::Write, nth);
    saves::RecordResult result = record.SaveRecord(5);  // another slot, to count the write calls of a save
    engine::Files::SetWriteFaultForTests(Step::None);
    if (result) break;
    writes = nth;
  }
  ASSERT_GT(writes, 2) << "a save goes out in several write calls";
  // The pass that succeeded left a file in slot 5, which would fail the folder check in
  // SaveFailing.
  ASSERT_TRUE(engine::Files::DeleteFile(record.GetRecordPath(5)));
  for (int nth = 1; nth <= writes; ++nth) SaveFailing(Step::Write, nth, "writing failed");
  SaveFailing(Step::ShortWrite, 1, "No space left");
  SaveFailing(Step::FileSync, 1, "flushing to disk failed");
  SaveFailing(Step::Close, 1, "closing failed");
  SaveFailing(Step::Rename, 1, "cannot replace the file");
}

TEST_F(RecordFaultTest, AFolderFlushThatFailsAfterTheRenameKeepsTheNewSaveAndSaysSo) {
  Record& record = Record::Instance();
  engine::Files::SetWriteFaultForTests(Step::FolderSync, 1);
  saves::RecordResult result = record.SaveRecord(1);
  engine::Files::SetWriteFaultForTests(Step::None);
  // A true result can still carry a message: the new file already stands in the slot, so only the
  // warning tells of the failed flush.
  EXPECT_TRUE(result);
  EXPECT_NE(result.message.find("saved to slot 1, but "), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("cannot flush its folder"), std::string::npos) << result.message;
  EXPECT_FALSE(Ctrl().ButtonBan);
  engine::Result<std::string> text = Record::LoadXml(record.GetRecordPath(1));
  ASSERT_TRUE(text.Ok());
  EXPECT_TRUE(SameBeyondTheIndex(*text, Document()));
}

TEST_F(RecordFaultTest, TheLockIsGivenBackAsItWasAndASaveNeedsACampaign) {
  // Starts locked on purpose. A save that simply cleared the flag at its end would pass with an
  // unlocked start and fail here.
  Ctrl().ButtonBan = true;  // a scene switch holds it
  EXPECT_TRUE(Record::Instance().SaveRecord(1));
  EXPECT_TRUE(Ctrl().ButtonBan);
  Ctrl().ButtonBan = false;
  // Drops the running world, after which the save must refuse before it creates a file for slot 2.
  data::Info::Reset();
  saves::RecordResult result = Record::Instance().SaveRecord(2);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.message, "cannot save slot 2: no campaign is running");
  EXPECT_FALSE(engine::Files::FileExists(Record::Instance().GetRecordPath(2)));
}

TEST_F(RecordFaultTest, TheScreensSaveThroughTheirHostWhichSavesNothingUntilOneIsInstalled) {
  ui::SaveOutcome none = ui::SaveHost::Current().Save(0, 0);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.message, "saving is not available");
  EXPECT_FALSE(engine::Files::FileExists(Record::Instance().GetRecordPath(0)));

  saves::RecordSaveHost host;
  // The host is a local and Install takes its address, so it is uninstalled right after the save,
  // before any assertion can leave the test.
  ui::SaveHost::Install(&host);
  // Set to 1 so that the 0 expected afterwards has to come from the save.
  Record::Instance().recordScene = 1;
  ui::SaveOutcome saved = ui::SaveHost::Current().Save(0, 0);
  ui::SaveHost::Install(nullptr);
  EXPECT_TRUE(saved) << saved.message;
  EXPECT_EQ(Record::Instance().recordScene, 0);
  engine::Result<saves::SaveDocument::Preview> preview = Record::Instance().PreviewRecord(0);
  ASSERT_TRUE(preview.Ok()) << preview.Error();
  engine::Result<std::string> text = Record::LoadXml(Record::Instance().GetRecordPath(0));
  EXPECT_NE(text->find("Scene=\"0\""), std::string::npos);
}

}  // namespace
}  // namespace apptest
