// The link engine's host for velor-cli: the serial link on a Qt event loop, messages and the progress bar on the terminal,
// questions answered by the retry policy.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/Command.h"
#include "cli/ProgressBoard.h"
#include "core/Common.h"
#include "core/DateTime.h"
#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "serial/SerialLink.h"

namespace velor::cli {

// Options shared by the device commands: --port P, --debug, --retry N.
struct TDeviceOptions {
    std::string Port;
    bool Debug = false;
    int Retry = -1;                 // Yes to the first N questions, then No; -1: ask on a terminal
    std::vector<std::string> Rest;  // arguments left for the command
};

// --port P, --debug and --retry N, for a command's syntax.
std::vector<TOption> DeviceOptionSyntax();
// The shared options from ctx.parsed; false after a usage message.
bool ReadDeviceOptions(Context& ctx, const std::string& name, const std::string& usage,
                       TDeviceOptions& options);

class CliLinkHost : public TLinkHost {
public:
    CliLinkHost(Context& ctx, const TDeviceOptions& options);

    // Runs one operation on the event loop until it has ended.
    void Run(const std::function<bool(TLinkEngine&)>& start);
    // Starts one operation on a loop run by the caller; `finished` is called once it has ended.
    void Start(const std::function<bool(TLinkEngine&)>& start, std::function<void()> finished);
    // After the caller's loop: the timer stopped and the port closed.
    void End();
    // Among several devices: texts go to the board, led by the port, and the bar is the board's row.
    void ShareBoard(TProgressBoard& board, std::size_t row);
    TLinkEngine& Engine() { return FLink.Engine(); }

    bool ErrorShown() const { return FErrorShown; }
    bool InfoShown() const { return FInfoShown; }
    const std::optional<TDeviceInfo>& Identified() const { return FIdentified; }
    const std::optional<TDateTime>& ClockRead() const { return FClockRead; }
    // Called with the image of a good configuration read.
    std::function<void(const TDeviceSettings&, int)> OnConfigurationRead;
    // The time the clock write sends instead of the computer clock (running on from now).
    void SetClockSource(TDateTime start);

    // TLinkHost
    TPortOpenResult OpenPort() override;
    void ClosePort() override;
    bool IsPortOpen() override;
    void WritePort(std::string_view bytes) override;
    void StartTimer() override;
    void StopTimer() override;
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

private:
    void DrawProgress();
    void ClearProgressLine();
    void ShowLine(const std::string& text);

    Context& FCtx;
    TDeviceOptions FOptions;
    QEventLoop FLoop;
    SerialLink FLink;
    bool FDone = false;
    std::function<void()> FFinished;
    TProgressBoard* FBoard = nullptr;
    std::size_t FBoardRow = 0;
    bool FShowProgress = false;  // standard error is a terminal
    bool FProgressShown = false;
    std::string FStatus;
    std::string FOpenFailureText;  // why the port did not open, shown after the engine's message
    int FPercent = 0;
    int FQuestions = 0;
    bool FErrorShown = false;
    bool FInfoShown = false;
    std::optional<TDeviceInfo> FIdentified;
    std::optional<TDateTime> FClockRead;
    std::optional<TDateTime> FClockStart;  // with the computer clock when it was set
    TDateTime FClockSetAt = 0;
};

// The event loop's application object, for the length of one command.
std::unique_ptr<QCoreApplication> MakeApplication();

// Runs one device operation and returns the exit code: 0 when `succeeded`
// holds afterwards and no error was shown, 1 otherwise.
int RunDeviceOperation(Context& ctx, const TDeviceOptions& options,
                       const std::function<bool(TLinkEngine&)>& start,
                       const std::function<bool(CliLinkHost&)>& succeeded,
                       const std::function<void(CliLinkHost&)>& prepare = {});

// "YYYY-MM-DD HH:MM:SS"
std::string FormatDateTime(TDateTime value);
std::optional<TDateTime> ParseDateTime(const std::string& text);
// The computer's local date and time.
TDateTime LocalNow();

}  // namespace velor::cli
