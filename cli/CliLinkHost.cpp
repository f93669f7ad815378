/*
 * Hosts the link engine for velor-cli. TCliLinkHost turns the engine's callbacks into lines on
 * standard error, a progress bar or a row of a shared board, and journal records.
 * RunDeviceOperation creates the application, builds the host, lets the caller prepare it, runs
 * the operation on the host's event loop, journals it and maps the result to an exit code. An
 * operation ends either when its start call fails at once or when UnlockControls reports the end.
 * Device texts are first passed through InOneLanguage, and the last error or declined question is
 * kept as the problem.
 */
#include "cli/CliLinkHost.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "cli/CliDates.h"
#include "cli/CliJournal.h"
#include "cli/Prompt.h"
#include "cli/Terminal.h"
#include "i18n/Languages.h"
#include "link/PortFailure.h"

namespace velor::cli {

namespace {

// Control characters of a frame made visible.
std::string Printable(std::string_view line) {
    // There are names only for codes 0 to 4; the `c < 5` test below keeps the index in range.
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

// The window's English keeps one Polish line of the device's texts; the command line
// speaks English throughout.
std::string InOneLanguage(std::string text) {
    // Only English output is changed; there, every occurrence of the sDateOutOfRange text is
    // replaced by sDateOutOfRangePlain.
    if (CurrentLanguage() != kEnglish) return text;
    const std::string& polish = Text(sDateOutOfRange);
    for (std::size_t at; (at = text.find(polish)) != std::string::npos;)
        text.replace(at, polish.size(), Text(sDateOutOfRangePlain));
    return text;
}

}  // namespace

// Each newline becomes one space, unless the line so far is empty or already ends in a space.
// Trailing spaces are then trimmed, so "Busy\n\nTry again\n" gives "Busy Try again".
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::unique_ptr<QCoreApplication> MakeApplication() {
    // These are static because QCoreApplication keeps references to argc and argv, which must
    // outlive it.
    static int argc = 1;
    static char name[] = "velor-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

int RunDeviceOperation(TContext& ctx, const TDeviceOptions& options,
                       const std::function<bool(TLinkEngine&)>& start,
                       const std::function<bool(TCliLinkHost&)>& succeeded,
                       const std::function<void(TCliLinkHost&)>& prepare) {
    // The application is created before the host, whose QEventLoop needs it. Being declared first,
    // it is also destroyed after the host.
    auto app = MakeApplication();
    TCliLinkHost host(ctx, options);
    if (prepare) prepare(host);
    host.Run(start);
    JournalTransfer(ctx, options, host);
    // Because of short-circuiting, `succeeded` is not called once an error has been shown.
    return !host.ErrorShown() && succeeded(host) ? kExitOk : kExitFailed;
}

TCliLinkHost::TCliLinkHost(TContext& ctx, const TDeviceOptions& options)
    : FCtx(ctx), FOptions(options), FBar(ctx.err, ErrorIsTerminal() && !options.Debug) {
    LoadLanguage(ctx.language);
    Engine().SetWithDebug(options.Debug);
}

void TCliLinkHost::Run(const std::function<bool(TLinkEngine&)>& start) {
    Start(start, [this] { FLoop.quit(); });
    FLoop.exec();
    End();
}

void TCliLinkHost::Start(const std::function<bool(TLinkEngine&)>& start, std::function<void()> finished) {
    FFinished = std::move(finished);
    // The zero-delay timer runs `start` inside the loop's exec. A quit coming from a start that
    // fails at once then reaches a running loop instead of being lost.
    QTimer::singleShot(0, &FLoop, [this, start] {
        if (!start(Engine())) FDone = true;
        // FDone is also set when UnlockControls already ran during `start`, so the end is reported
        // in both cases.
        if (FDone) FFinished();
    });
}

void TCliLinkHost::End() {
    TSerialLinkHost::StopTimer();
    TSerialLinkHost::ClosePort();
    FBar.Clear();
}

void TCliLinkHost::ShareBoard(TProgressBoard& board, std::size_t row) {
    FBoard = &board;
    FBoardRow = row;
    FBar.Disable();
}

void TCliLinkHost::ShowLine(const std::string& shown) {
    const std::string text = InOneLanguage(shown);
    if (!FBoard) {
        FCtx.err << text << std::endl;
        return;
    }
    // Every line led by the port, so that the devices' texts can be told apart.
    std::size_t begin = 0;
    // Each line gets the port as a prefix: with port P, the text "A\nB" prints "P: A" and "P: B".
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        FBoard->Print(FOptions.Port + ": " + text.substr(begin, end - begin));
    FBoard->Print(FOptions.Port + ": " + text.substr(begin));
}

void TCliLinkHost::SetClockSource(TDateTime start) {
    FClockStart = start;
    // Now adds the time elapsed since this call to `start`, so the sent clock runs on at the
    // computer's pace.
    FClockSetAt = LocalNow();
}

TPortOpenResult TCliLinkHost::OpenPort() {
    const TPortOpenResult result = TSerialLinkHost::OpenPort();
    if (result != TPortOpenResult::OpenError) return result;
    if (FOptions.Debug) FCtx.err << Transport().errorString().toStdString() << "\n";
    // This reason is shown, and added to the problem, by the next error message.
    FOpenFailureText = PortFailureText(Transport().openFailure());
    return result;
}

void TCliLinkHost::Status(const std::string& text) {
    FStatus = text;
    if (FBoard) FBoard->Set(FBoardRow, FPercent, FStatus);
    FBar.Update(FPercent, FStatus);
}

void TCliLinkHost::Message(TMessageKind kind, const std::string&, const std::string& text) {
    FBar.Clear();
    (kind == TMessageKind::Error ? FErrorShown : FInfoShown) = true;
    FJournal.Message(kind == TMessageKind::Error, InOneLanguage(text));
    ShowLine(text);
    if (kind == TMessageKind::Error) FProblem = InOneLanguage(text);
    // The engine's message about a port that did not open comes first; the reason follows it.
    if (kind == TMessageKind::Error && !FOpenFailureText.empty()) {
        ShowLine(FOpenFailureText);
        FProblem += "\n" + FOpenFailureText;
    }
    // It is cleared after any message, so the reason is attached at most once.
    FOpenFailureText.clear();
}

bool TCliLinkHost::Question(const std::string&, const std::string& text) {
    FBar.Clear();
    ShowLine(text);
    std::string note;
    const bool yes = AnswerQuestion(FCtx, FOptions.Retry, FQuestions, note);
    if (!note.empty()) ShowLine(note);
    FJournal.Question(text, yes);
    if (!yes) {
        // The question's last line asks to try again; what went wrong is above it.
        const std::string again = Text(sTryAgain);
        // The trailing try-again line is cut off, and any newlines left at the end are removed, so
        // the problem keeps only what went wrong.
        FProblem = InOneLanguage(text.ends_with(again) ? text.substr(0, text.size() - again.size()) : text);
        while (!FProblem.empty() && FProblem.back() == '\n') FProblem.pop_back();
    }
    return yes;
}

void TCliLinkHost::ProgressOpen(const std::string&, const std::string&) {
    FPercent = 0;
    if (FBoard) FBoard->Set(FBoardRow, FPercent, FStatus);
    FBar.Open(FPercent, FStatus);
}

void TCliLinkHost::Progress(int percent) {
    FJournal.Progress();
    // Values are clamped to 0 to 100: for example, 130 becomes 100 and -5 becomes 0.
    FPercent = std::clamp(percent, 0, 100);
    if (FBoard) FBoard->Set(FBoardRow, FPercent, FStatus);
    FBar.Update(FPercent, FStatus);
}

void TCliLinkHost::ProgressClose() {
    FBar.Clear();
}

void TCliLinkHost::MonitorLine(std::string_view line) {
    if (FBoard)
        ShowLine(Printable(line));
    else
        FCtx.err << Printable(line) << "\n";
}

void TCliLinkHost::UnlockControls() {
    // This is the engine's sign that the operation has ended. FDone lets Start's timer callback
    // finish when it arrives while `start` is still running.
    FDone = true;
    if (FFinished) FFinished();
}

void TCliLinkHost::DeviceIdentified(const TDeviceInfo& info) {
    FIdentified = info;
    FJournal.Identified(info);
}

void TCliLinkHost::ConfigurationRead(const TDeviceSettings& image, int version) {
    FJournal.ConfigurationRead(image, version);
    if (OnConfigurationRead) OnConfigurationRead(image, version);
}

void TCliLinkHost::DeviceClockRead(TDateTime deviceTime) {
    FClockRead = deviceTime;
}

TDateTime TCliLinkHost::Now() {
    // For example, with the start set to 12:00:00 and 90 seconds passed since, this returns
    // 12:01:30.
    if (FClockStart) return *FClockStart + (LocalNow() - FClockSetAt);
    return LocalNow();
}

std::string TCliLinkHost::ApplicationTitle() {
    return "velor-cli";
}

}  // namespace velor::cli
