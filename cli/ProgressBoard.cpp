/*
 * Draws text progress bars on an error stream using carriage returns and ANSI erase and cursor-up
 * sequences. TProgressLine keeps a single bar on the current line. Open fixes from the enabled
 * flag whether the bar is shown, Update redraws it in place, and Clear wipes the line.
 * TProgressBoard keeps one labelled row per label below any printed text. Each Set or Print erases
 * the drawn rows, writes, and draws them again, so anything written outside these methods would be
 * overwritten or moved up over.
 */
#include "cli/ProgressBoard.h"

#include <algorithm>

namespace velor::cli {

namespace {
constexpr int kBarWidth = 30;
}

std::string ProgressBarText(int percent, const std::string& status) {
    // Only the bar length uses the clamped percent; the text prints the raw value. For example, 47
    // gives 47*30/100 = 14 hashes and 16 dots, and 150 gives 30 hashes but still reads 150%.
    const int filled = std::clamp(percent, 0, 100) * kBarWidth / 100;
    return "[" + std::string(std::size_t(filled), '#') + std::string(std::size_t(kBarWidth - filled), '.') +
           "] " + std::to_string(percent) + "% " + status;
}

void TProgressLine::Open(int percent, const std::string& status) {
    // The enabled state is latched here, so a Disable after Open leaves a shown bar updating until
    // Clear.
    FShown = FEnabled;
    Update(percent, status);
}

void TProgressLine::Update(int percent, const std::string& status) {
    // The carriage return goes back to column 0 and ESC[K clears the rest of the line, so a
    // shorter text leaves no tail of a longer one. No newline is written, so the cursor stays on
    // the bar's line.
    if (FShown) FErr << "\r\033[K" << ProgressBarText(percent, status) << std::flush;
}

void TProgressLine::Clear() {
    if (!FShown) return;
    FErr << "\r\033[K" << std::flush;
    FShown = false;
}

TProgressBoard::TProgressBoard(std::ostream& err, std::vector<std::string> labels, bool draw)
    : FErr(err), FDraw(draw) {
    for (std::string& label : labels) {
        // Every label is padded to the longest one, so the bars line up in one column.
        FLabelWidth = std::max(FLabelWidth, label.size());
        FRows.push_back({std::move(label), 0, {}});
    }
}

void TProgressBoard::Set(std::size_t row, int percent, const std::string& status) {
    // A row index outside the board is ignored.
    if (row >= FRows.size()) return;
    FRows[row].Percent = std::clamp(percent, 0, 100);
    FRows[row].Status = status;
    // Without drawing, the values are only stored.
    if (!FDraw) return;
    Erase();
    Draw();
}

void TProgressBoard::Print(const std::string& line) {
    Erase();
    FErr << line << "\n";
    // Erase above writes nothing when drawing is off, because FShown is only set by Draw.
    if (FDraw) Draw();
    FErr.flush();
}

void TProgressBoard::Close() {
    Erase();
    FErr.flush();
}

void TProgressBoard::Erase() {
    // FShown keeps the cursor from moving up over lines that are not the board, such as before the
    // first Draw or after Close. Draw ends each row with a newline, so the cursor sits one line
    // below the board and moving up FRows.size() lines reaches its first row.
    if (!FShown) return;
    // Up to the board's first line, then clear to the end of the screen.
    FErr << "\033[" << FRows.size() << "F\033[J";
    FShown = false;
}

void TProgressBoard::Draw() {
    for (const TRow& row : FRows)
        FErr << row.Label << std::string(FLabelWidth - row.Label.size(), ' ') << "  "
             << ProgressBarText(row.Percent, row.Status) << "\n";
    FErr.flush();
    FShown = true;
}

}  // namespace velor::cli
