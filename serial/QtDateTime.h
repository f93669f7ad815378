// TDateTime and QDateTime, both ways, to the millisecond.
#pragma once

#include <QDateTime>

#include "core/DateTime.h"

namespace velor {

QDateTime ToQDateTime(TDateTime value);
TDateTime FromQDateTime(const QDateTime& value);

}  // namespace velor
