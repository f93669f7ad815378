// What diff and verify print: the differences of two configurations, as lines
// or as one JSON document, and the exit code that goes with them.
#pragma once

#include <QJsonObject>
#include <string>

#include "cli/Command.h"
#include "cli/JsonOutput.h"
#include "core/ConfigCompare.h"

namespace velor::cli {

struct TNamedSide {
    TCompareSide Side;
    QJsonObject Source;  // {"file": ...} or {"port": ...}
};

// 0 when the images carry the same bytes, 1 when they differ; `differences` gets their number.
int ReportComparison(TContext& ctx, const TNamedSide& a, const TNamedSide& b, bool json,
                     std::size_t* differences = nullptr);

// Writes the differences of two configurations to `lines`, each led by `lead`, and
// returns their number: 0 when the images carry the same bytes.
std::size_t DifferenceCount(const TCompareSide& a, const TCompareSide& b, std::ostream& lines,
                            const std::string& lead);
// The last word on a device read back: "verified" or "differs (N differences)".
std::string VerdictText(std::size_t differences);

}  // namespace velor::cli
