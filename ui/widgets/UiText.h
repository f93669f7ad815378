// Entries of the text table as Qt strings.
#pragma once

#include <QString>

#include "i18n/Languages.h"

namespace velor {

inline QString Tx(TextId id) {
    return QString::fromStdString(Text(id));
}
// The entry with its "%d" filled with `number`.
inline QString TxF(TextId id, int number) {
    return QString::fromStdString(FormatText(id, number));
}

}  // namespace velor
