/*
 * Runs device operations for the command line. RunDeviceOperation builds the Qt application and a
 * CliLinkHost around the serial link, then runs the caller's start function on the host's event
 * loop until the engine calls UnlockControls. The host receives the engine's callbacks and turns
 * them into terminal output: messages and questions go to the context's error stream, and progress
 * is either a one-line bar redrawn in place or a row of a shared TProgressBoard when several
 * devices run together. What the engine reports (identity, clock, configuration image) is kept for
 * the caller to read after Run returns. The file also holds the date-time formatting and parsing
 * the commands use.
 */
#include "cli/DeviceHost.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "serial/QtDateTime.h"

namespace velor::cli {

namespace {

// Accepts only plain decimal digits, at most six, so std::stoi can neither overflow nor meet a
// sign; "12" gives 12, while "-1" or "" is refused.
bool ParseCount(const std::string& text, int& value) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), digit)) return false;
    value = std::stoi(text);
    return true;
}

// Control characters of a frame made visible.
std::string Printable(std::string_view line) {
    // Codes 0 to 4 take their names from this table by index, so its order must follow the codes.
    static constexpr const char* kNames[] = {"NUL", "SOH", "STX", "ETX", "EOT"};
    std::string out;
    for (unsigned char c : line) {
        if (c < 5) {
            out += std::string("<") + kNames[c] + ">";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace

std::vector<TOption> DeviceOptionSyntax() {
    return {{{"port"}, "P", "the serial port of the device"},
            {{"debug"}, "", "show every frame on standard error"},
            {{"retry"}, "N", "answer yes to the first N questions, then no (default: ask on a terminal)"}};
}

// --retry is checked before --port, so a bad number is reported first; Rest is filled even when
// the port is missing.
bool ReadDeviceOptions(Context& ctx, const std::string& name, const std::string& usage,
                       TDeviceOptions& options) {
    options.Port = ctx.parsed.Value("port");
    options.Debug = ctx.parsed.Has("debug");
    if (ctx.parsed.Has("retry") && !ParseCount(ctx.parsed.Value("retry"), options.Retry)) {
        UsageError(ctx, name, usage, "--retry takes a number");
        return false;
    }
    options.Rest = ctx.parsed.Positional;
    if (options.Port.empty()) {
        UsageError(ctx, name, usage, "--port is required");
        return false;
    }
    return true;
}

std::unique_ptr<QCoreApplication> MakeApplication() {
    // QCoreApplication keeps references to argc and argv for its whole life, so they are static
    // rather than locals.
    static int argc = 1;
    static char name[] = "velor-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

int RunDeviceOperation(Context& ctx, const TDeviceOptions& options,
                       const std::function<bool(TLinkEngine&)>& start,
                       const std::function<bool(CliLinkHost&)>& succeeded,
                       const std::function<void(CliLinkHost&)>& prepare) {
    // The application is created before the host, whose QEventLoop needs it; being declared first,
    // it is also destroyed after the host.
    auto app = MakeApplication();
    CliLinkHost host(ctx, options);
    if (prepare) prepare(host);
    host.Run(start);
    // An error message shown during the operation fails it even when succeeded would hold.
    return !host.ErrorShown() && succeeded(host) ? kExitOk : kExitFailed;
}

TDateTime LocalNow() {
    return FromQDateTime(QDateTime::currentDateTime());
}

std::string FormatDateTime(TDateTime value) {
    const TDateParts date = DecodeDate(value);
    const TTimeParts time = DecodeTime(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year, date.Month, date.Day,
                  time.Hour, time.Minute, time.Second);
    return text;
}

std::optional<TDateTime> ParseDateTime(const std::string& text) {
    int year, month, day, hour, minute, second, length = 0;
    // %n records how many characters were consumed, so text with anything after the seconds is
    // refused; the value ranges are left to TryEncodeDateTime.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &length) != 6 ||
        length != int(text.size()))
        return std::nullopt;
    return TryEncodeDateTime(year, month, day, hour, minute, second);
}

CliLinkHost::CliLinkHost(Context& ctx, const TDeviceOptions& options)
    : FCtx(ctx), FOptions(options), FLink(*this) {
    LoadLanguage(ctx.language);
    FLink.Engine().SetWithDebug(options.Debug);
    // The in-place bar is used only when standard error is a terminal and --debug is off, so frame
    // lines from MonitorLine do not interleave with it.
    FShowProgress = ::isatty(STDERR_FILENO) && !options.Debug;
}

void CliLinkHost::Run(const std::function<bool(TLinkEngine&)>& start) {
    // Run is Start with the loop's own quit as the end signal, followed by End once exec returns.
    Start(start, [this] { FLoop.quit(); });
    FLoop.exec();
    End();
}

void CliLinkHost::Start(const std::function<bool(TLinkEngine&)>& start, std::function<void()> finished) {
    FFinished = std::move(finished);
    // The zero-delay timer defers start until exec has begun, so the end signal quits a loop that
    // is actually running. If start fails, or the operation already ended inside it
    // (UnlockControls set FDone), finished runs here.
    QTimer::singleShot(0, &FLoop, [this, start] {
        if (!start(FLink.Engine())) FDone = true;
        if (FDone) FFinished();
    });
}

void CliLinkHost::End() {
    FLink.StopTimer();
    FLink.ClosePort();
    ClearProgressLine();
}

void CliLinkHost::ShareBoard(TProgressBoard& board, std::size_t row) {
    FBoard = &board;
    FBoardRow = row;
    // The host's own bar is switched off, and progress goes to the board row instead.
    FShowProgress = false;
}

void CliLinkHost::ShowLine(const std::string& text) {
    if (!FBoard) {
        FCtx.err << text << std::endl;
        return;
    }
    // Every line led by the port, so that the devices' texts can be told apart.
    std::size_t begin = 0;
    // Each newline-separated piece becomes its own board line with the port in front; with port P,
    // "a\nb" prints "P: a" and "P: b".
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        FBoard->Print(FOptions.Port + ": " + text.substr(begin, end - begin));
    FBoard->Print(FOptions.Port + ": " + text.substr(begin));
}

void CliLinkHost::SetClockSource(TDateTime start) {
    FClockStart = start;
    // Records when the source was set, so that Now can add the time passed since then.
    FClockSetAt = LocalNow();
}

TPortOpenResult CliLinkHost::OpenPort() {
    const TPortOpenResult result = FLink.OpenPort(FOptions.Port);
    // Only a failed open gets a reason; other results pass straight through.
    if (result != TPortOpenResult::OpenError) return result;
    if (FOptions.Debug) FCtx.err << FLink.Transport().errorString().toStdString() << "\n";
    FOpenFailureText = PortFailureText(FLink.Transport().openFailure());
    return result;
}

void CliLinkHost::ClosePort() {
    FLink.ClosePort();
}

bool CliLinkHost::IsPortOpen() {
    return FLink.IsPortOpen();
}

void CliLinkHost::WritePort(std::string_view bytes) {
    FLink.WritePort(bytes);
}

void CliLinkHost::StartTimer() {
    FLink.StartTimer();
}

void CliLinkHost::StopTimer() {
    FLink.StopTimer();
}

void CliLinkHost::Status(const std::string& text) {
    FStatus = text;
    if (FBoard) FBoard->Set(FBoardRow, FPercent, FStatus);
    // The status text is part of the bar, so a bar that is shown is redrawn.
    if (FProgressShown) DrawProgress();
}

void CliLinkHost::Message(TMessageKind kind, const std::string&, const std::string& text) {
    ClearProgressLine();
    (kind == TMessageKind::Error ? FErrorShown : FInfoShown) = true;
    ShowLine(text);
    // The engine's message about a port that did not open comes first; the reason follows it.
    if (kind == TMessageKind::Error && !FOpenFailureText.empty()) ShowLine(FOpenFailureText);
    // Cleared after any message, so the reason is shown at most once.
    FOpenFailureText.clear();
}

bool CliLinkHost::Question(const std::string&, const std::string& text) {
    ClearProgressLine();
    ShowLine(text);
    bool yes = false;
    // --retry N answers yes to the questions FQuestions counts as 0 to N-1; with N of 2, the third
    // question gets no. Without --retry and without a terminal on standard input, the answer is
    // no.
    if (FOptions.Retry >= 0) {
        yes = FQuestions < FOptions.Retry;
    } else if (::isatty(STDIN_FILENO)) {
        FCtx.err << "[y/N] " << std::flush;
        std::string answer;
        std::getline(std::cin, answer);
        // Only an answer starting with y, Y, t or T counts as yes; an empty line is no.
        yes =
            !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y' || answer[0] == 't' || answer[0] == 'T');
    }
    ++FQuestions;
    return yes;
}

void CliLinkHost::ProgressOpen(const std::string&, const std::string&) {
    FPercent = 0;
    if (FBoard) FBoard->Set(FBoardRow, FPercent, FStatus);
    // FShowProgress is false after ShareBoard or off a terminal, and then only the board row
    // changes.
    FProgressShown = FShowProgress;
    if (FProgressShown) DrawProgress();
}

void CliLinkHost::Progress(int percent) {
    // Out-of-range percentages are clamped, e.g. 130 becomes 100.
    FPercent = std::clamp(percent, 0, 100);
    if (FBoard) FBoard->Set(FBoardRow, FPercent, FStatus);
    if (FProgressShown) DrawProgress();
}

void CliLinkHost::ProgressClose() {
    ClearProgressLine();
}

void CliLinkHost::DrawProgress() {
    // A carriage return plus the erase-to-end-of-line escape redraw the bar over itself.
    FCtx.err << "\r\033[K" << ProgressBarText(FPercent, FStatus) << std::flush;
}

void CliLinkHost::ClearProgressLine() {
    // Without a bar nothing is written, so output redirected to a file gets no escape codes.
    if (!FProgressShown) return;
    FCtx.err << "\r\033[K" << std::flush;
    FProgressShown = false;
}

void CliLinkHost::MonitorLine(std::string_view line) {
    // With a board, the frame goes out as port-led lines; otherwise it goes straight to the error
    // stream.
    if (FBoard)
        ShowLine(Printable(line));
    else
        FCtx.err << Printable(line) << "\n";
}

void CliLinkHost::UnlockControls() {
    // FFinished is empty only before Start, in which case the end is just recorded.
    FDone = true;
    if (FFinished) FFinished();
}

void CliLinkHost::DeviceIdentified(const TDeviceInfo& info) {
    FIdentified = info;
}

void CliLinkHost::ConfigurationRead(const TDeviceSettings& image, int version) {
    // The image goes to OnConfigurationRead if one is set; otherwise it is dropped.
    if (OnConfigurationRead) OnConfigurationRead(image, version);
}

void CliLinkHost::DeviceClockRead(TDateTime deviceTime) {
    FClockRead = deviceTime;
}

TDateTime CliLinkHost::Now() {
    // With a clock source set, the source time advances with the computer clock: if it was set to
    // S ten minutes ago, Now gives S plus ten minutes.
    if (FClockStart) return *FClockStart + (LocalNow() - FClockSetAt);
    return LocalNow();
}

std::string CliLinkHost::ApplicationTitle() {
    return "velor-cli";
}

}  // namespace velor::cli
