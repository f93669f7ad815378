// velor-cli ports: the serial ports the system offers, one a line.
#include <ostream>

#include "cli/Command.h"
#include "serial/SerialPortLister.h"

namespace velor::cli {
namespace {

int RunPorts(Context& ctx) {
    if (!ctx.args.empty()) {
        ctx.err << "Usage: velor-cli ports\n";
        return kExitUsage;
    }
    for (const std::string& entry : ListSerialPorts(true)) ctx.out << entry << "\n";
    return kExitOk;
}

const CommandRegistration kPorts({"ports", "ports                                   list the serial ports",
                                  RunPorts});

}  // namespace
}  // namespace velor::cli
