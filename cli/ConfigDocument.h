// The whole configuration as an editable JSON document and back. Fields the
// document names (relay modes and schedules, holidays, tariff tables) are
// written out readably; every other byte of the file travels in "bytes", hex,
// with the named fields zeroed, so converting back gives the file's own bytes.
#pragma once

#include <QJsonObject>
#include <string>
#include <vector>

#include "core/DeviceImage.h"

namespace velor::cli {

QJsonObject ConfigToDocument(const TDeviceSettings& image, int version);

struct TDocumentImport {
    std::vector<uint8_t> Bytes;  // the file's bytes, when Problem is empty
    int Version = 0;
    std::string Problem;  // "relays[1].mode: 17 is not a mode"
};

TDocumentImport ConfigFromDocument(const QJsonObject& document);

}  // namespace velor::cli
