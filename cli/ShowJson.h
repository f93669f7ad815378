// show --json: a configuration's readable values as one JSON document. The keys
// are stable; labels and texts follow the program language.
#pragma once

#include <QJsonObject>

#include "core/Common.h"

namespace velor::cli {

QJsonObject ConfigJson(const TSettings& settings, int version);

}  // namespace velor::cli
