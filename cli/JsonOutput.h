// --json: one JSON document on standard output; texts for people stay on standard error.
#pragma once

#include <QJsonObject>

#include "cli/Command.h"

namespace velor::cli {

TOption JsonOption();

// The document and a line end on the command's standard output.
void WriteJson(TContext& ctx, const QJsonObject& document);

}  // namespace velor::cli
