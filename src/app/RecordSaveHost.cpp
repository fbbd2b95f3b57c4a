/*
 * Stores the scene in the shared Record before SaveRecord, then hands back its result.
 */
#include "app/RecordSaveHost.h"

#include "app/Record.h"

namespace app {

ui::SaveOutcome RecordSaveHost::Save(int index, int scene) {
  Record& record = Record::Instance();
  record.recordScene = scene;
  RecordResult result = record.SaveRecord(index);
  return {result.ok, result.message};
}

}  // namespace app
