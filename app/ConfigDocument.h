// The configuration document: the one live copy of the working configuration, its
// tariff name, the file in use, whether it is modified, and its undo history.
// Every path that changes a configuration (the window's pages and editors, the
// command line, undo, a file handed over) changes it here, so the schedules that
// follow from choices are derived on every path alike: a tariff relay's days from
// the tariff, and a daily or weekly schedule spread over the year. Observers learn
// which parts changed and redraw only what depends on them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/DeviceImage.h"
#include "core/SettingsCheck.h"

namespace velor {

class TEditHistory;

// Parts of the configuration a change can touch, one bit each.
enum TDocumentPart : unsigned {
    dpRelay1 = 1u << 0,  // relay r is dpRelay1 << r
    dpHolidays = 1u << 3,
    dpTariff = 1u << 4,  // identifier, tables, days of use and the tariff's name
    dpLocale = 1u << 5,
    dpGeneral = 1u << 6,   // synchronisation output, summer time, display
    dpFirmware = 1u << 7,  // the header: version, device name, date
    dpFile = 1u << 8,      // the file in use or the modified state
};
constexpr unsigned RelayPart(int relay) {
    return dpRelay1 << relay;
}
constexpr unsigned kRelayParts = RelayPart(0) | RelayPart(1) | RelayPart(2);
// What a relay's closed times depend on besides its own settings.
constexpr unsigned kTimelineParts = kRelayParts | dpHolidays | dpTariff | dpLocale | dpGeneral | dpFirmware;

// The schedules that follow from choices: tariff relays get their days from the
// tariff tables and their zone (a zone byte other than none or A..D leaves the days
// as they are), daily relays copy day kind 0 of month 0 into every day, weekly
// relays copy the days of month 0 into every month.
void DeriveSchedules(TSettings& settings);

// The parts in which two configurations differ.
unsigned ChangedParts(const TSettings& before, const TSettings& after);

class TConfigDocument {
public:
    using TObserver = std::function<void(unsigned parts)>;

    // The default configuration of `version`, unmodified, no file.
    explicit TConfigDocument(int version = kLastVersion);
    ~TConfigDocument();
    TConfigDocument(const TConfigDocument&) = delete;
    TConfigDocument& operator=(const TConfigDocument&) = delete;

    const TSettings& Settings() const { return *FSettings; }
    // Firmware version x 100, from the header.
    int Version() const;
    // The working tariff: the configuration's identifier, tables and days of use.
    TTariff Tariff() const;
    const std::string& TariffName() const { return FTariffName; }
    const std::string& FileName() const { return FFileName; }
    bool IsModified() const;
    bool CanUndo() const;
    bool CanRedo() const;

    // A change: `edit` changes the configuration, the derived schedules follow, and
    // when anything changed it becomes one undo step and the observers are told.
    // Changes with the same non-zero `field` in a row make one step (a number typed
    // digit by digit); any other change, undo, redo, reset or EndMerge ends the run.
    // Returns the parts changed.
    unsigned Change(const std::function<void(TSettings&)>& edit, int field = 0);
    void EndMerge() { FMergeField = 0; }
    // The firmware version: the header's version and size follow, and relays whose
    // mode the version lacks become inactive (RelaysLosingMode names them first).
    unsigned SetVersion(int version);
    // The relays each relay is linked with (bit r for relay r): a mode set on one
    // goes to the others. All start linked; links are no part of a file.
    uint8_t LinkMask(int relay) const { return FLinks[relay]; }
    // The link boxes as checked (one bit each): a checked relay is linked with the
    // checked ones, an unchecked one with itself only. `clicked` just checked while
    // relay `front` is in front takes the front relay's mode.
    unsigned SetLinks(uint8_t checked, int clicked = -1, int front = -1);
    // A relay's mode byte, the relays linked with it following, as one step.
    unsigned SetRelayMode(int relay, uint8_t mode);
    // The tariff's identifier, tables and days of use with its name, as one step.
    unsigned SetTariff(const TTariff& tariff, const std::string& name);

    // Starts afresh from a configuration loaded, read or made: the derived schedules
    // follow, the history is empty and the configuration counts as unmodified.
    void Reset(const TSettings& settings, std::string fileName, std::string tariffName);
    void Reset(const TSettings& settings, std::string fileName);
    // The bytes no setting holds, from an image a file or the device gave: they go
    // out again with every Pack.
    void KeepImage(const TDeviceSettings& image);
    // Reset from an image loaded or read for `version`, its other bytes kept.
    void Reset(const TDeviceSettings& image, int version, std::string fileName, std::string tariffName);
    // Saved under `fileName`: it is the file in use and the configuration unmodified.
    void MarkSaved(std::string fileName);

    bool Undo();
    bool Redo();

    // The image a file or a write carries, for the document's firmware version: the
    // settings over the bytes of the image last loaded or read (zeros when none).
    void Pack(TDeviceSettings& image) const;
    std::unique_ptr<TDeviceSettings> Pack() const;
    // The first rule a save or a write would refuse, or nothing.
    std::optional<TSettingsFinding> BrokenRule() const;

    // Observers are told after every change, undo, redo, reset and save.
    int Observe(TObserver observer);
    void Forget(int id);

private:
    std::vector<uint8_t> Snapshot() const;
    // Runs `edit`, derives, records a step and tells the observers what changed.
    unsigned Apply(const std::function<void()>& edit, unsigned alsoChanged, int field = 0);
    void Restore(bool (TEditHistory::*step)());
    void Notify(unsigned parts);

    const std::unique_ptr<TSettings> FSettings;
    std::string FTariffName;
    std::string FFileName;
    const std::unique_ptr<TDeviceSettings> FImage;  // what Pack packs over
    const std::unique_ptr<TEditHistory> FHistory;
    int FMergeField = 0;
    std::array<uint8_t, kRelayCount> FLinks{7, 7, 7};
    std::vector<std::pair<int, TObserver>> FObservers;
    int FNextObserver = 0;
};

}  // namespace velor
