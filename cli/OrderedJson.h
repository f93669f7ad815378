// JSON text for people: object members in a given order rather than sorted,
// and arrays or objects of plain values that fit on one line kept on one line.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QStringList>

namespace velor::cli {

// Members named in `keyOrder` come first, in its order; any other follow sorted.
QByteArray OrderedJson(const QJsonValue& value, const QStringList& keyOrder);

}  // namespace velor::cli
