// The configuration's single values in the JSON document (periods, sun and
// pulse settings, synchronisation output, locale, display, header, tariff
// identifier and day tables): where each stands in the document, which bytes of
// the image hold it, and how it is written.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>

#include "cli/DocumentReader.h"
#include "core/DeviceImage.h"
#include "core/SettingsCheck.h"

namespace velor::cli {

using TRelayObjects = std::array<QJsonObject, kRelayCount>;

// Puts every value the version carries into the document and the relays'
// objects, and clears its bits in `rest`.
void ExportFields(const TDeviceSettings& image, int version, QJsonObject& document, TRelayObjects& relays,
                  TDeviceSettings& rest);
// Reads them into `image`; false, with the reader's problem, at the first fault.
bool ImportFields(const QJsonObject& document, const TRelayObjects& relays, int version,
                  TDocumentReader& reader, TDeviceSettings& image);

// The groups and keys of these values, in the order a person reads them.
QStringList FieldKeys();

// The document path of a value the settings check refused ("relays[1].cycle.open-minutes").
QString FindingPath(const TSettingsFinding& finding);

}  // namespace velor::cli
