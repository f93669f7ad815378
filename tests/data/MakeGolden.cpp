// Writes the golden tariff and preferences files into the folder given; the
// configuration files come from velor-cli new (see make-golden.sh).
#include <iostream>

#include "app/IniFile.h"
#include "support/GoldenFiles.h"
#include "tariff/TariffFile.h"
#include "tariff/TariffModel.h"

int main(int argc, char** argv) {
    using namespace velor;
    if (argc != 2) {
        std::cerr << "usage: velor_make_golden FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = SaveTariffFile(folder + test::kGoldenTariffName, DefaultTariff()).Ok;
    TIniFile ini = TIniFile::Parse(test::kIniBeforeClosing);
    WritePreferences(ini, test::GoldenPreferences());
    ok = ini.SaveToFile(folder + test::kGoldenIniName) && ok;
    if (!ok) std::cerr << "velor_make_golden: cannot write into " << folder << "\n";
    return ok ? 0 : 1;
}
