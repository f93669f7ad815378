// The relays' colours as Qt colours, by relay index 0..2.
#pragma once

#include <QColor>

#include "schedule/RelayColours.h"

namespace velor {

inline QColor RelayColour(int relay) {
    return QColor::fromRgb(kRelayRgb[relay]);
}
inline QColor RelayPartialColour(int relay) {
    return QColor::fromRgb(kRelayPartialRgb[relay]);
}

}  // namespace velor
