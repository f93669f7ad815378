/*
 * Turns the outcomes of writing one configuration to several devices into an aligned table, a CSV
 * report or a JSON report, and saves a report file. RowTexts first flattens each outcome into six
 * strings in the order of kHeadings, and all three formats read those strings, so the headings and
 * the row fields must stay in step. The table stops before the reason column, while CSV and JSON
 * carry it too. ReportPathProblem checks a path's ending and its output problems, and SaveReport
 * then picks the format by the same ending and writes it through QSaveFile.
 */
#include "cli/WriteReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "cli/OutputPath.h"

namespace velor::cli {

namespace {

// The table shows the first five; the reason column is the reports' (it is told on standard error).
constexpr std::size_t kColumns = 6;
// The table loops run only to this count, so the last column, the reason, is left out of the
// table.
constexpr std::size_t kTableColumns = 5;
using TRowTexts = std::array<std::string, kColumns>;
const TRowTexts kHeadings = {"port", "device", "firmware", "result", "seconds", "reason"};

// Tenths of a second with a point, whatever the locale says.
std::string SecondsText(double seconds) {
    char text[32];
    // std::to_chars ignores the locale, so 7.06 always becomes "7.1" and never "7,1".
    const auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 1).ptr;
    return std::string(text, end);
}

TRowTexts RowTexts(const TWriteOutcome& outcome) {
    return {outcome.Port,  outcome.Device, outcome.Firmware, outcome.Result, SecondsText(outcome.Seconds),
            outcome.Reason};
}

// A field with a comma, a quote or a line end is quoted, its quotes doubled.
std::string CsvField(const std::string& text) {
    // A plain value passes unchanged. A value such as a,"b" becomes "a,""b""", so it stays one
    // field.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The test is strictly longer, so a bare ".csv" or ".json" with nothing before it does not
    // count as that ending.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool Succeeded(const TWriteOutcome& outcome) {
    return outcome.Result == kWritten || outcome.Result == kVerified;
}

std::string OutcomeTable(const std::vector<TWriteOutcome>& outcomes) {
    std::vector<TRowTexts> rows{kHeadings};
    for (const TWriteOutcome& outcome : outcomes) {
        rows.push_back(RowTexts(outcome));
        // Empty cells, such as those of a device that never answered, are shown as "-" so the
        // columns still line up. This applies only to the table, and CSV keeps them empty.
        for (std::string& cell : rows.back())
            if (cell.empty()) cell = "-";
    }
    // Each width is the widest cell of its column, headings included.
    std::array<std::size_t, kTableColumns> widths{};
    for (const TRowTexts& row : rows)
        for (std::size_t column = 0; column < kTableColumns; ++column)
            widths[column] = std::max(widths[column], row[column].size());
    std::string table;
    for (const TRowTexts& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < kTableColumns; ++column) {
            line += row[column];
            // Each column is padded to two spaces past its width, and the last column is not
            // padded. For example, with "COM10" in the port column its width is 5, so the heading
            // "port" gets 5 - 4 + 2 = 3 spaces.
            if (column + 1 < kTableColumns) line += std::string(widths[column] - row[column].size() + 2, ' ');
        }
        table += line + "\n";
    }
    return table;
}

std::string OutcomeCsv(const std::vector<TWriteOutcome>& outcomes) {
    std::vector<TRowTexts> rows{kHeadings};
    for (const TWriteOutcome& outcome : outcomes) rows.push_back(RowTexts(outcome));
    std::string csv;
    for (const TRowTexts& row : rows) {
        for (std::size_t column = 0; column < kColumns; ++column)
            csv += (column ? "," : "") + CsvField(row[column]);
        csv += "\n";
    }
    return csv;
}

std::string OutcomeJson(const std::vector<TWriteOutcome>& outcomes) {
    QJsonArray devices;
    bool all = true;
    for (const TWriteOutcome& outcome : outcomes) {
        const TRowTexts texts = RowTexts(outcome);
        QJsonObject device;
        for (std::size_t column = 0; column < kColumns; ++column)
            device.insert(QString::fromStdString(kHeadings[column]), QString::fromStdString(texts[column]));
        // The seconds text is then replaced by a number rounded to tenths. For example, 3.46 gives
        // round(34.6) = 35, which becomes 3.5.
        device.insert("seconds", std::round(outcome.Seconds * 10) / 10);
        devices.append(device);
        // "succeeded" is true only when every outcome is written or verified. An empty list leaves
        // it true.
        all = all && Succeeded(outcome);
    }
    return QJsonDocument(QJsonObject{{"devices", devices}, {"succeeded", all}})
        .toJson(QJsonDocument::Indented)
        .toStdString();
}

std::string ReportPathProblem(const std::string& path) {
    // The ending is checked first, and its message carries no path.
    if (!EndsWith(path, ".csv") && !EndsWith(path, ".json")) return Text(sCliReportEnding);
    const std::string problem = OutputPathProblem(path);
    // The "--report PATH: " prefix is added only when there is a problem, so success stays an
    // empty string.
    return problem.empty() ? problem : "--report " + path + ": " + problem;
}

std::string SaveReport(const std::string& path, const std::vector<TWriteOutcome>& outcomes) {
    // Any path not ending in ".json" is written as CSV.
    const std::string text = EndsWith(path, ".json") ? OutcomeJson(outcomes) : OutcomeCsv(outcomes);
    QSaveFile file(QString::fromStdString(path));
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // a short write or a failed commit returns QSaveFile's error text.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        return file.errorString().toStdString();
    return {};
}

}  // namespace velor::cli
