#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "cli/Command.h"

namespace velor::cli {

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

namespace {

int DefaultLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::strncmp(value, "pl", 2) == 0 ? 0 : 1;
    }
    return 1;
}

void PrintUsage(std::ostream& os) {
    os << "Usage: velor-cli [--lang pl|en] COMMAND [ARGS]\n\nCommands:\n";
    for (const Command& c : Commands()) os << "  " << c.usage << "\n";
}

}  // namespace
}  // namespace velor::cli

int main(int argc, char** argv) {
    using namespace velor::cli;
    Context ctx{{}, DefaultLanguage(), std::cout, std::cerr};
    std::string name;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--lang" && i + 1 < argc) {
            std::string lang = argv[++i];
            if (lang != "pl" && lang != "en") {
                std::cerr << "velor-cli: --lang takes pl or en\n";
                return kExitUsage;
            }
            ctx.language = lang == "pl" ? 0 : 1;
        } else if (name.empty() && !arg.starts_with("-")) {
            name = arg;
        } else if (name.empty() && (arg == "-h" || arg == "--help")) {
            PrintUsage(std::cout);
            return kExitOk;
        } else {
            ctx.args.push_back(arg);
        }
    }
    if (name.empty() || name == "help") {
        PrintUsage(name.empty() ? std::cerr : std::cout);
        return name.empty() ? kExitUsage : kExitOk;
    }
    for (const Command& c : Commands()) {
        if (c.name == name) return c.run(ctx);
    }
    std::cerr << "velor-cli: unknown command \"" << name << "\"\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}
