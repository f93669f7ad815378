// Progress on the terminal: one bar, or a board of one line per port that is
// redrawn in place while texts scroll above it.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace velor::cli {

// "[#########.....................] 30% status"
std::string ProgressBarText(int percent, const std::string& status);

// One bar on the terminal, redrawn in place while an operation runs.
class TProgressLine {
public:
    // With `enabled` false (no terminal, or the frames are shown) nothing is drawn.
    TProgressLine(std::ostream& err, bool enabled) : FErr(err), FEnabled(enabled) {}

    void Disable() { FEnabled = false; }
    // Shows the bar from now on.
    void Open(int percent, const std::string& status);
    // Redraws a bar that is shown.
    void Update(int percent, const std::string& status);
    // Takes the bar off its line, so that a text can be written there.
    void Clear();

private:
    std::ostream& FErr;
    bool FEnabled;
    bool FShown = false;
};

class TProgressBoard {
public:
    // With `draw` false (no terminal) only the texts are shown.
    TProgressBoard(std::ostream& err, std::vector<std::string> labels, bool draw);
    ~TProgressBoard() { Close(); }

    void Set(std::size_t row, int percent, const std::string& status);
    // A line of text above the board.
    void Print(const std::string& line);
    // Takes the board off the screen.
    void Close();

private:
    struct TRow {
        std::string Label;
        int Percent = 0;
        std::string Status;
    };
    void Erase();
    void Draw();

    std::ostream& FErr;
    std::vector<TRow> FRows;
    std::size_t FLabelWidth = 0;
    bool FDraw;
    bool FShown = false;
};

}  // namespace velor::cli
