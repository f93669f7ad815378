/*
 * Collects what happens during one device operation and turns it into a journal entry. Begin
 * clears everything and records the operation, its file and any image to be written. Identified,
 * ConfigurationRead, Message, Question, Cancelled and Progress then set state as events arrive.
 * End builds the entry from that state plus the caller's port, packet number and sheet, hands over
 * the image and resets the recorder. Calling End without a Begin yields nothing.
 */
#include "app/JournalRecorder.h"

#include <utility>

#include "i18n/Languages.h"

namespace velor {

void TJournalRecorder::Begin(TJournalOperation operation, std::string file, std::vector<uint8_t> written) {
    *this = {};
    FOperation = operation;
    FFile = std::move(file);
    FWritten = std::move(written);
}

void TJournalRecorder::ConfigurationRead(const TDeviceSettings& image, int version) {
    const std::span<const uint8_t> bytes = ImageBytes(image, version);
    FRead.assign(bytes.begin(), bytes.end());
}

void TJournalRecorder::Message(bool error, const std::string& text) {
    (error ? FError : FInfo) = true;
    if (error) FProblem = text;
}

void TJournalRecorder::Question(const std::string& text, bool yes) {
    // A later "yes" clears a decline set earlier, whether by Cancelled or by another question.
    FDeclined = !yes;
    if (yes) return;
    // What went wrong, without the question's closing "Try again?".
    const std::string& again = Text(sTryAgain);
    // If the question ends with the sTryAgain text, that suffix is removed and then trailing
    // newlines. A question of the problem text, a blank line and the retry prompt leaves only the
    // problem text.
    FProblem = !again.empty() && text.ends_with(again) ? text.substr(0, text.size() - again.size()) : text;
    while (!FProblem.empty() && FProblem.back() == '\n') FProblem.pop_back();
}

std::optional<TJournalRecord> TJournalRecorder::End(TDateTime now, const std::string& port, int packetNo,
                                                    const TSheetDetails& sheet) {
    if (!FOperation) return std::nullopt;
    TJournalRecord record;
    TJournalEntry& entry = record.Entry;
    entry.Time = now;
    entry.Operation = *FOperation;
    entry.Result = JournalResultOf(FInfo, FError, FDeclined);
    const bool write = entry.Operation == TJournalOperation::Write;
    if (write) {
        entry.Packets = JournalPacketCount(FWritten.size());
        // Without progress no packet of this operation was taken, so packetNo, which may still
        // hold an earlier operation's count, is ignored and Packet stays 0.
        entry.Packet = FMoved ? JournalPacketsTaken(packetNo, entry.Packets) : 0;
    }
    entry.Port = port;
    if (FDevice) {
        entry.DeviceName = FDevice->Name;
        entry.Firmware = FDevice->Version;
        entry.FirmwareDate = FDevice->Date;
    }
    entry.File = FFile;
    entry.Site = sheet.Site;
    entry.Customer = sheet.Customer;
    entry.Installer = sheet.Installer;
    // Detail is kept only for results other than Ok, so a successful entry never carries an old
    // problem text.
    if (entry.Result != TJournalResult::Ok) entry.Detail = FProblem;
    // A write journals the image sent to the device and any other operation the image read. Both
    // are moved out before the reset below.
    record.Image = write ? std::move(FWritten) : std::move(FRead);
    *this = {};
    return record;
}

}  // namespace velor
