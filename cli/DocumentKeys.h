// Keys of a JSON document that the import would otherwise pass over in silence:
// a key given twice (the parser keeps one of them) and a key no document has.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <string>
#include <vector>

namespace velor::cli {

// The JSON path of the first member whose key its object already has ("relays[0].mode"),
// or empty. `text` is a document the JSON parser has accepted.
std::string DuplicateKeyPath(const QByteArray& text);

// The JSON path of the first member of `document` that none of `known` has at the same
// place, or empty. Every entry of an array is held against the keys of all entries there.
std::string UnknownKeyPath(const QJsonObject& document, const std::vector<QJsonObject>& known);

}  // namespace velor::cli
