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

// 0 when the images carry the same bytes, 1 when they differ.
int ReportComparison(Context& ctx, const TNamedSide& a, const TNamedSide& b, bool json);

}  // namespace velor::cli
