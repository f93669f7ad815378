// The whole configuration as an editable JSON document and back. Every value the
// program knows is written out readably; the few bytes it does not interpret
// (the tail of a name after its end, the fields of an empty holiday row) travel
// in "other-bytes", so converting back gives the file's own bytes.
#pragma once

#include <QJsonObject>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigDocument.h"
#include "core/DeviceImage.h"

namespace velor::cli {

QJsonObject ConfigToDocument(const TDeviceSettings& image, int version);
// The document as text, its members in reading order.
QByteArray DocumentText(const QJsonObject& document);

struct TDocumentImport {
    std::vector<uint8_t> Bytes;  // the file's bytes, when Problem is empty
    int Version = 0;
    std::unique_ptr<TConfigDocument> Config;  // what the bytes carry, when Problem is empty
    std::string Problem;                      // "relays[1].mode: 17 is not ..."
};

// Problems are told in the loaded language.
TDocumentImport ConfigFromDocument(const QJsonObject& document);

}  // namespace velor::cli
