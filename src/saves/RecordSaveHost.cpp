/*
 * Passes a screen's save request to the shared Record and turns its RecordResult into a
 * SaveOutcome.
 */
#include "saves/RecordSaveHost.h"

#include "saves/Record.h"

namespace saves {

ui::SaveOutcome RecordSaveHost::Save(int index, int scene) {
  Record& record = Record::Instance();
  record.recordScene = scene;
  RecordResult result = record.SaveRecord(index);
  return {result.ok, result.message};
}

}  // namespace saves
