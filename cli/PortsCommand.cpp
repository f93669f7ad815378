// velor-cli ports: the serial ports the system offers, one a line, or with
// what the system knows about each as JSON.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <ostream>

#include "cli/Command.h"
#include "cli/JsonOutput.h"
#include "serial/SerialPortLister.h"

namespace velor::cli {
namespace {

// A text the system does not know is null.
QJsonValue Known(const std::string& text) {
    return text.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(text));
}

QJsonObject PortObject(const std::string& entry) {
    const TSerialPortDetails details = SerialPortDetails(entry);
    QJsonValue usb;
    if (details.VendorId && details.ProductId)
        usb = QStringLiteral("%1:%2")
                  .arg(*details.VendorId, 4, 16, QChar('0'))
                  .arg(*details.ProductId, 4, 16, QChar('0'));
    return {{"name", QString::fromStdString(entry)},
            {"description", Known(details.Description)},
            {"manufacturer", Known(details.Manufacturer)},
            {"serialNumber", Known(details.SerialNumber)},
            {"usb", usb}};
}

int RunPorts(TContext& ctx) {
    const std::vector<std::string> entries = ListSerialPorts(true);
    if (!ctx.parsed.Has("json")) {
        for (const std::string& entry : entries) ctx.out << entry << "\n";
        return kExitOk;
    }
    QJsonArray ports;
    for (const std::string& entry : entries) ports.append(PortObject(entry));
    WriteJson(ctx, {{"ports", ports}});
    return kExitOk;
}

const TCommandRegistration kPorts({"ports", sCliPortsSummary, RunPorts, TSyntax{{JsonOption()}, {}}});

}  // namespace
}  // namespace velor::cli
