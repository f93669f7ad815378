// The preview of a configuration as the document holds it: its daily and weekly
// schedules spread over the year, then the day computed.
#pragma once

#include "core/Common.h"
#include "core/DateTime.h"
#include "schedule/Preview.h"

namespace velor::test {

inline void SpreadThenPreview(TSettings& settings, int version, TDateTime date, TPreviewState& state) {
    SpreadSchedules(settings);
    RecomputePreview(settings, version, date, state);
}

}  // namespace velor::test
