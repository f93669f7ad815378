// velor-cli ports: the serial ports the system offers, one a line.
#include <ostream>

#include "cli/Command.h"
#include "serial/SerialPortLister.h"

namespace velor::cli {
namespace {

int RunPorts(Context& ctx) {
    for (const std::string& entry : ListSerialPorts(true)) ctx.out << entry << "\n";
    return kExitOk;
}

const CommandRegistration kPorts({"ports", "ports                                   list the serial ports",
                                  RunPorts, TSyntax{}});

}  // namespace
}  // namespace velor::cli
