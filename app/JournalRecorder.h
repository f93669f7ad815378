// What a running device operation showed, gathered by a link host for the operation's
// journal entry, so that every host journals by the same rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/JournalEntry.h"
#include "app/SheetDetails.h"
#include "core/Common.h"
#include "core/DeviceImage.h"
#include "schedule/SheetWords.h"

namespace velor {

struct TJournalRecord {
    TJournalEntry Entry;
    std::vector<uint8_t> Image;  // the .ksc image: what was written, or what was read
};

class TJournalRecorder {
public:
    // An operation starts: `written` is a write's .ksc image.
    void Begin(TJournalOperation operation, std::string file, std::vector<uint8_t> written = {});
    bool Active() const { return FOperation.has_value(); }

    void Identified(const TDeviceInfo& info) { FDevice = info; }
    void ConfigurationRead(const TDeviceSettings& image, int version);
    void Message(bool error, const std::string& text);
    void Question(const std::string& text, bool yes);
    // The user stopped the operation.
    void Cancelled() { FDeclined = true; }
    // The progress moved: the device has taken packets of this operation.
    void Progress() { FMoved = true; }

    // The operation ended: its entry, and the recorder idle again; nothing when none was begun.
    // `packetNo`: where the engine's write stopped (its count from an earlier operation
    // when this one took no packet).
    std::optional<TJournalRecord> End(TDateTime now, const std::string& port, int packetNo,
                                      const TSheetDetails& sheet);

private:
    std::optional<TJournalOperation> FOperation;
    std::string FFile;
    std::vector<uint8_t> FWritten, FRead;
    std::optional<TDeviceInfo> FDevice;
    bool FInfo = false, FError = false, FDeclined = false, FMoved = false;
    std::string FProblem;
};

}  // namespace velor
