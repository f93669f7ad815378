/*
 * Holds the working configuration and runs every edit through Apply. Apply copies the settings,
 * runs the edit, derives the schedules, compares old and new by parts, records a byte snapshot in
 * the edit history and tells the observers. Undo and redo go through Restore, which copies a
 * snapshot back over the settings and the tariff name. A snapshot is the raw bytes of TSettings
 * followed by the tariff name, and Snapshot and Restore both rely on that layout. Pack lays the
 * settings over the device image kept from the last load or read.
 */
#include "app/ConfigDocument.h"

#include <algorithm>
#include <cstring>

#include "app/EditHistory.h"
#include "app/PageRules.h"
#include "core/DefaultSettings.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "core/SettingsLimits.h"
#include "core/TariffDays.h"
#include "schedule/Preview.h"

namespace velor {
namespace {

template <class T>
bool Differ(const T& a, const T& b) {
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(T)) != 0;
}

}  // namespace

// The tariff is converted once and shared by all relays. Tariff days are set before
// SpreadSchedules runs.
void DeriveSchedules(TSettings& settings) {
    TTariff tariff;
    CopyDefToTariff(settings.TariffDef, tariff);
    for (int r = 0; r < kRelayCount; ++r) {
        const TTariffRelay& relay = settings.TariffDef.Relays[r];
        if (settings.Mode[r] == rmTariff && (relay.Zone == 0 || IsTariffZone(relay.Zone)))
            SetTariffDays(settings.Relays[r], tariff, relay.Zone, relay.Inverted != 0);
    }
    SpreadSchedules(settings);
}

// A relay's part is set when any of its groups differs, including its derived days in Relays. A
// tariff table edit therefore also sets the part of each tariff relay whose days it changes,
// beside dpTariff.
unsigned ChangedParts(const TSettings& a, const TSettings& b) {
    unsigned parts = 0;
    for (int r = 0; r < kRelayCount; ++r) {
        if (a.Mode[r] != b.Mode[r] || Differ(a.Cyclic[r], b.Cyclic[r]) || Differ(a.Random[r], b.Random[r]) ||
            Differ(a.SunRiseSet[r], b.SunRiseSet[r]) ||
            Differ(a.TariffDef.Relays[r], b.TariffDef.Relays[r]) || Differ(a.RelaySync[r], b.RelaySync[r]) ||
            Differ(a.Relays[r], b.Relays[r]))
            parts |= RelayPart(r);
    }
    if (Differ(a.Holidays, b.Holidays)) parts |= dpHolidays;
    // Per-relay zones and inversion count under the relays above, not under dpTariff.
    if (Differ(a.TariffDef.Id, b.TariffDef.Id) || Differ(a.TariffDef.Tables, b.TariffDef.Tables) ||
        a.TariffDef.When != b.TariffDef.When)
        parts |= dpTariff;
    if (Differ(a.Locale, b.Locale)) parts |= dpLocale;
    if (Differ(a.SyncOut, b.SyncOut) || a.AutoTimeChange != b.AutoTimeChange ||
        Differ(a.DisplaySettings, b.DisplaySettings))
        parts |= dpGeneral;
    if (Differ(a.Header, b.Header)) parts |= dpFirmware;
    return parts;
}

TConfigDocument::TConfigDocument(int version)
    : FSettings(MakeDefaultSettings(version)),
      FImage(std::make_unique<TDeviceSettings>()),
      FHistory(std::make_unique<TEditHistory>()) {
    // The history's first state is taken after deriving, so the fresh default counts as
    // unmodified.
    FTariffName = velor::TariffName(FSettings->TariffDef.Id);
    DeriveSchedules(*FSettings);
    FHistory->Reset(Snapshot());
}

TConfigDocument::~TConfigDocument() = default;

int TConfigDocument::Version() const {
    return VersionNumber(FSettings->Header.Version);
}

TTariff TConfigDocument::Tariff() const {
    TTariff tariff;
    CopyDefToTariff(FSettings->TariffDef, tariff);
    return tariff;
}

bool TConfigDocument::IsModified() const {
    return FHistory->IsModified();
}

bool TConfigDocument::CanUndo() const {
    return FHistory->CanUndo();
}

bool TConfigDocument::CanRedo() const {
    return FHistory->CanRedo();
}

// The configuration's bytes, then the tariff's name, which a tariff loaded in the
// editor changes together with the tables.
std::vector<uint8_t> TConfigDocument::Snapshot() const {
    // Raw bytes are copied. Restore copies exactly sizeof(TSettings) bytes back and reads the
    // remainder as the name.
    const auto* bytes = reinterpret_cast<const uint8_t*>(FSettings.get());
    std::vector<uint8_t> snapshot;
    // Large enough at once: each copy of the configuration's bytes costs.
    snapshot.reserve(sizeof(TSettings) + FTariffName.size());
    snapshot.insert(snapshot.end(), bytes, bytes + sizeof(TSettings));
    snapshot.insert(snapshot.end(), FTariffName.begin(), FTariffName.end());
    return snapshot;
}

unsigned TConfigDocument::Change(const std::function<void(TSettings&)>& edit, int field) {
    return Apply([&] { edit(*FSettings); }, 0, field);
}

unsigned TConfigDocument::SetVersion(int version) {
    return Change([version](TSettings& s) {
        // Relays go inactive before FillHeader writes the new version, so `before` is still read
        // from the old header.
        for (int r : RelaysLosingMode(s, version)) s.Mode[r] = rmInactive;
        // Groups the version gains start from the defaults.
        const TFirmwareFeatures &before = FirmwareFeatures(VersionNumber(s.Header.Version)),
                                &after = FirmwareFeatures(version);
        const auto defaults = MakeDefaultSettings(version);
        if (after.HasLocale && !before.HasLocale) s.Locale = defaults->Locale;
        if (after.HasDisplay && !before.HasDisplay) s.DisplaySettings = defaults->DisplaySettings;
        if (after.HasControlPulse && !before.HasControlPulse) s.RelaySync = defaults->RelaySync;
        TDeviceInfo info;
        info.Version = version;
        // The device name is kept up to its first zero byte, or whole when it has none, and is
        // written back by FillHeader.
        info.Name.assign(s.Header.Name.begin(), std::find(s.Header.Name.begin(), s.Header.Name.end(), '\0'));
        FillHeader(s.Header, info);
    });
}

unsigned TConfigDocument::SetLinks(uint8_t checked, int clicked, int front) {
    FLinks = LinkMasks(checked);
    // Links lie outside the settings, so changing them alone records no step and tells no
    // observer. A mode is copied only for a valid clicked relay that is now checked.
    if (clicked < 0 || front < 0 || !(checked & (1u << clicked))) return 0;
    const uint8_t mode = FSettings->Mode[front];
    return Change([&](TSettings& s) { s.Mode[clicked] = mode; });
}

unsigned TConfigDocument::SetRelayMode(int relay, uint8_t mode) {
    return Change([&](TSettings& s) {
        // The r == relay test sets the relay itself whatever its mask. Each set bit adds another
        // relay, so mask 7 sets all three.
        for (int r = 0; r < kRelayCount; ++r)
            if (r == relay || (FLinks[relay] & (1u << r))) s.Mode[r] = mode;
    });
}

unsigned TConfigDocument::SetTariff(const TTariff& tariff, const std::string& name) {
    // The name lies outside what ChangedParts compares. A rename alone still makes parts non-zero,
    // so the step is recorded and reported as dpTariff.
    const unsigned renamed = name != FTariffName ? unsigned{dpTariff} : 0u;
    return Apply(
        [&] {
            FTariffName = name;
            CopyTariffToDef(tariff, FSettings->TariffDef);
        },
        renamed);
}

unsigned TConfigDocument::Apply(const std::function<void()>& edit, unsigned alsoChanged, int field) {
    const auto before = std::make_unique<TSettings>(*FSettings);
    const bool wasModified = IsModified();
    edit();
    DeriveSchedules(*FSettings);
    unsigned parts = ChangedParts(*before, *FSettings) | alsoChanged;
    // Merging is decided against the previous field before FMergeField is overwritten. FMergeField
    // is updated even when nothing changed, so an edit that changes nothing keeps a run going.
    const bool merge = field != 0 && field == FMergeField;
    FMergeField = field;
    if (parts == 0) return 0;
    FHistory->Record(Snapshot(), merge);
    // dpFile joins when this step flips the modified state, such as the first edit after a reset
    // or save.
    if (IsModified() != wasModified) parts |= dpFile;
    Notify(parts);
    return parts;
}

void TConfigDocument::Reset(const TSettings& settings, std::string fileName, std::string tariffName) {
    FMergeField = 0;
    *FSettings = settings;
    // Derived before the snapshot, so the unmodified state holds the derived schedules. Observers
    // hear every timeline part plus the file, since anything may have changed.
    DeriveSchedules(*FSettings);
    FTariffName = std::move(tariffName);
    FFileName = std::move(fileName);
    FHistory->Reset(Snapshot());
    Notify(kTimelineParts | dpFile);
}

void TConfigDocument::Reset(const TSettings& settings, std::string fileName) {
    // Keeps the current tariff name.
    Reset(settings, std::move(fileName), FTariffName);
}

void TConfigDocument::KeepImage(const TDeviceSettings& image) {
    *FImage = image;
}

void TConfigDocument::Reset(const TDeviceSettings& image, int version, std::string fileName,
                            std::string tariffName) {
    KeepImage(image);
    auto settings = std::make_unique<TSettings>();
    // Zeroed first, so any field UnpackSettings leaves unwritten reads as zero.
    std::memset(static_cast<void*>(settings.get()), 0, sizeof(TSettings));
    UnpackSettings(image, version, *settings);
    // An image without a header (01.00) says its version only by its size.
    if (VersionNumber(settings->Header.Version) != version) {
        TDeviceInfo info;
        info.Version = version;
        FillHeader(settings->Header, info);
    }
    Reset(*settings, std::move(fileName), std::move(tariffName));
}

void TConfigDocument::MarkSaved(std::string fileName) {
    FMergeField = 0;
    FFileName = std::move(fileName);
    // Only the history's unmodified mark moves. The steps stay, so undo still works after a save.
    FHistory->MarkUnmodified();
    Notify(dpFile);
}

void TConfigDocument::Restore(bool (TEditHistory::*step)()) {
    FMergeField = 0;
    // The copy lets ChangedParts report what the step changed. The tariff name is compared on its
    // own because it lies outside the settings.
    const auto before = std::make_unique<TSettings>(*FSettings);
    const std::string nameBefore = FTariffName;
    const bool wasModified = IsModified();
    // A step the history refuses changes nothing and tells no one.
    if (!((*FHistory).*step)()) return;
    const std::span<const uint8_t> snapshot = FHistory->Current();
    // No derivation runs here, since each snapshot was recorded after deriving.
    std::memcpy(static_cast<void*>(FSettings.get()), snapshot.data(), sizeof(TSettings));
    const std::span<const uint8_t> name = snapshot.subspan(sizeof(TSettings));
    FTariffName.assign(name.begin(), name.end());
    unsigned parts = ChangedParts(*before, *FSettings);
    if (FTariffName != nameBefore) parts |= dpTariff;
    if (IsModified() != wasModified) parts |= dpFile;
    Notify(parts);
}

bool TConfigDocument::Undo() {
    if (!CanUndo()) return false;
    Restore(&TEditHistory::Undo);
    return true;
}

bool TConfigDocument::Redo() {
    if (!CanRedo()) return false;
    Restore(&TEditHistory::Redo);
    return true;
}

void TConfigDocument::Pack(TDeviceSettings& image) const {
    // The kept image's bytes come first, then PackSettings writes the settings over them for the
    // header's version.
    image = *FImage;
    PackSettings(*FSettings, Version(), image);
}

std::unique_ptr<TDeviceSettings> TConfigDocument::Pack() const {
    auto image = std::make_unique<TDeviceSettings>();
    Pack(*image);
    return image;
}

std::optional<TSettingsFinding> TConfigDocument::BrokenRule() const {
    return FirstBrokenRule(*FSettings, Version());
}

int TConfigDocument::Observe(TObserver observer) {
    // Ids start at 0 and only grow, so forgetting an old id can never remove a later observer.
    FObservers.emplace_back(FNextObserver, std::move(observer));
    return FNextObserver++;
}

void TConfigDocument::Forget(int id) {
    // An unknown id removes nothing.
    std::erase_if(FObservers, [id](const auto& entry) { return entry.first == id; });
}

void TConfigDocument::Notify(unsigned parts) {
    // An observer may forget itself or another while being told.
    const auto observers = FObservers;
    // Iterating over a copy means an observer added during a notification is first told of the
    // next change.
    for (const auto& [id, observer] : observers) observer(parts);
}

}  // namespace velor
