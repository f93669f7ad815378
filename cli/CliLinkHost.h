// The link engine's host for velor-cli: the serial link on a Qt event loop, messages and the progress bar on the terminal,
// questions answered by the retry policy.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/JournalRecorder.h"
#include "cli/Command.h"
#include "cli/DeviceOptions.h"
#include "cli/ProgressBoard.h"
#include "core/Common.h"
#include "core/DateTime.h"
#include "link/LinkEngine.h"
#include "serial/SerialLinkHost.h"

namespace velor::cli {

class TCliLinkHost : public TSerialLinkHost {
public:
    TCliLinkHost(TContext& ctx, const TDeviceOptions& options);

    // Runs one operation on the event loop until it has ended.
    void Run(const std::function<bool(TLinkEngine&)>& start);
    // Starts one operation on a loop run by the caller; `finished` is called once it has ended.
    void Start(const std::function<bool(TLinkEngine&)>& start, std::function<void()> finished);
    // After the caller's loop: the timer stopped and the port closed.
    void End();
    // Among several devices: texts go to the board, led by the port, and the bar is the board's row.
    void ShareBoard(TProgressBoard& board, std::size_t row);

    const std::string& Port() const { return FOptions.Port; }
    bool ErrorShown() const { return FErrorShown; }
    bool InfoShown() const { return FInfoShown; }
    // Why the operation failed, as the user was told it: the error, or the question answered No.
    const std::string& Problem() const { return FProblem; }
    const std::optional<TDeviceInfo>& Identified() const { return FIdentified; }
    const std::optional<TDateTime>& ClockRead() const { return FClockRead; }
    // Called with the image of a good configuration read.
    std::function<void(const TDeviceSettings&, int)> OnConfigurationRead;
    // Begun before the run: the operation is journaled when it has ended.
    TJournalRecorder& Journal() { return FJournal; }
    // The time the clock write sends instead of the computer clock (running on from now).
    void SetClockSource(TDateTime start);

    // TLinkHost
    TPortOpenResult OpenPort() override;
    void Status(const std::string& text) override;
    void Message(TMessageKind kind, const std::string& caption, const std::string& text) override;
    bool Question(const std::string& caption, const std::string& text) override;
    void ProgressOpen(const std::string& caption, const std::string& label) override;
    void Progress(int percent) override;
    void ProgressClose() override;
    void MonitorClear() override {}
    void MonitorLine(std::string_view line) override;
    void UnlockControls() override;
    void DeviceIdentified(const TDeviceInfo& info) override;
    void ConfigurationRead(const TDeviceSettings& image, int version) override;
    void DeviceClockRead(TDateTime deviceTime) override;
    void CloseMainWindow() override {}
    TDateTime Now() override;
    std::string ApplicationTitle() override;

protected:
    std::string PortEntry() override { return FOptions.Port; }

private:
    void ShowLine(const std::string& shown);

    TContext& FCtx;
    TDeviceOptions FOptions;
    QEventLoop FLoop;
    bool FDone = false;
    std::function<void()> FFinished;
    TProgressBoard* FBoard = nullptr;
    std::size_t FBoardRow = 0;
    TProgressLine FBar;
    std::string FStatus;
    std::string FOpenFailureText;  // why the port did not open, shown after the engine's message
    std::string FProblem;
    int FPercent = 0;
    int FQuestions = 0;
    bool FErrorShown = false;
    bool FInfoShown = false;
    TJournalRecorder FJournal;
    std::optional<TDeviceInfo> FIdentified;
    std::optional<TDateTime> FClockRead;
    std::optional<TDateTime> FClockStart;  // with the computer clock when it was set
    TDateTime FClockSetAt = 0;
};

// The event loop's application object, for the length of one command.
std::unique_ptr<QCoreApplication> MakeApplication();

// Runs one device operation and returns the exit code: 0 when `succeeded`
// holds afterwards and no error was shown, 1 otherwise.
int RunDeviceOperation(TContext& ctx, const TDeviceOptions& options,
                       const std::function<bool(TLinkEngine&)>& start,
                       const std::function<bool(TCliLinkHost&)>& succeeded,
                       const std::function<void(TCliLinkHost&)>& prepare = {});

// A message as one line: its lines joined by spaces.
std::string OneLine(const std::string& text);

}  // namespace velor::cli
