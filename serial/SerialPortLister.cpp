#include "serial/SerialPortLister.h"

#include <QSerialPortInfo>

#include "link/PortList.h"

namespace velor {

std::vector<std::string> ListSerialPorts(bool detect) {
    std::vector<std::string> names;
    if (detect) {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
            names.push_back(info.portName().toStdString());
#else
            names.push_back(info.systemLocation().toStdString());
#endif
        }
    }
#ifdef Q_OS_WIN
    return ComPortEntries(names, detect);
#else
    return DevicePathEntries(std::move(names), detect);
#endif
}

TSerialPortDetails SerialPortDetails(const std::string& entry) {
    const QString name = SystemPortName(entry);
    TSerialPortDetails details;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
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

QString SystemPortName(const std::string& entry) {
    if (entry.find("COM ") != std::string::npos) {
        if (std::optional<int> number = ComPortNumber(entry)) return QStringLiteral("COM%1").arg(*number);
    }
    return QString::fromStdString(entry);
}

}  // namespace velor
