// One offscreen application for every benchmark of this program that draws.
#pragma once

#include <QApplication>
#include <memory>

namespace velor {

inline void EnsureApplication() {
    static std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velor_bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QApplication>(argc, argv);
    }();
}

}  // namespace velor
