/*
 * Lists serial ports as connection-list entries and looks up what the system knows about one: on
 * Windows from the SERIALCOMM registry key, elsewhere from QSerialPortInfo. SystemPortName turns
 * an entry back into the name to open, and both detail lookups compare against that name.
 */
#include "serial/SerialPortLister.h"

#ifdef Q_OS_WIN
#include "serial/ComPort.h"
#else
#include <QSerialPortInfo>
#endif

#include "link/PortList.h"

namespace velor {

#ifdef Q_OS_WIN

namespace {
constexpr const wchar_t* kSerialComm = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
}

std::vector<std::string> ListSerialPorts(bool detect) {
    // Stays nullopt when detection is off or the key is missing, and becomes an empty vector when
    // the key holds no values; ComPortEntries receives that difference together with detect.
    std::optional<std::vector<std::string>> names;
    if (detect) {
        if (const auto ports = ReadRegistryPorts(HKEY_LOCAL_MACHINE, kSerialComm)) {
            names.emplace();
            for (const TRegistryPort& port : *ports) names->push_back(port.Name);
        }
    }
    return ComPortEntries(names, detect);
}

// The registry knows only the driver's device name.
TSerialPortDetails SerialPortDetails(const std::string& entry) {
    const std::string name = SystemPortName(entry).toStdString();
    TSerialPortDetails details;
    if (const auto ports = ReadRegistryPorts(HKEY_LOCAL_MACHINE, kSerialComm)) {
        // There is no break, so if two values carry the same port name, the device of the last one
        // is kept.
        for (const TRegistryPort& port : *ports)
            if (port.Name == name) details.Description = port.Device;
    }
    return details;
}

#else

std::vector<std::string> ListSerialPorts(bool detect) {
    std::vector<std::string> names;
    if (detect) {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            names.push_back(info.systemLocation().toStdString());
        }
    }
    return DevicePathEntries(std::move(names), detect);
}

TSerialPortDetails SerialPortDetails(const std::string& entry) {
    const QString name = SystemPortName(entry);
    TSerialPortDetails details;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // Matches either the short name ("ttyUSB0") or the full location; the break keeps the
        // first match, and the identifiers stay empty when the port reports none.
        if (info.portName() != name && info.systemLocation() != name) continue;
        details.Description = info.description().toStdString();
        details.Manufacturer = info.manufacturer().toStdString();
        details.SerialNumber = info.serialNumber().toStdString();
        if (info.hasVendorIdentifier()) details.VendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier()) details.ProductId = info.productIdentifier();
        break;
    }
    return details;
}

#endif

QString SystemPortName(const std::string& entry) {
    // The "COM " test finds the text anywhere in the entry; an entry whose number does not parse
    // is returned unchanged, like a device path.
    if (entry.find("COM ") != std::string::npos) {
        if (std::optional<int> number = ComPortNumber(entry)) return QStringLiteral("COM%1").arg(*number);
    }
    return QString::fromStdString(entry);
}

}  // namespace velor
