/*
 * Checks the user-facing text built from each port failure kind, in Polish and in English. A
 * NoPermission failure that names a group adds a second line telling how to join it; without a
 * group only the first line remains. Other failures put the path before the system message, and an
 * empty message gives an empty text.
 */
#include <gtest/gtest.h>

#include <string>

#include "i18n/Languages.h"
#include "link/PortFailure.h"

namespace velor {
namespace {

TEST(PortFailure, TextTellsWhyInBothLanguages) {
    struct Case {
        TPortFailure Failure;
        const char* Polish;
        const char* English;
    };
    const Case cases[] = {
        {{TPortFailureKind::NotSerialPort, "/tmp/plain", "Inappropriate ioctl for device", ""},
         "/tmp/plain nie jest portem szeregowym!",
         "/tmp/plain is not a serial port!"},
        {{TPortFailureKind::Busy, "/dev/ttyUSB0", "Permission error while locking the device", ""},
         "Port /dev/ttyUSB0 jest zajęty przez inny program!",
         "Port /dev/ttyUSB0 is in use by another program!"},
        {{TPortFailureKind::NoPermission, "/dev/ttyUSB0", "Permission denied", "dialout"},
         "Brak uprawnień do portu /dev/ttyUSB0!\n"
         "Użytkownik musi należeć do grupy dialout, właściciela portu (sudo usermod -aG dialout $USER, "
         "następnie wyloguj się i zaloguj ponownie).",
         "No permission to use port /dev/ttyUSB0!\n"
         "The user must be a member of the group dialout that owns the port (sudo usermod -aG dialout $USER, "
         "then log out and log in again)."},
        {{TPortFailureKind::NoPermission, "/dev/ttyS0", "Permission denied", ""},
         "Brak uprawnień do portu /dev/ttyS0!",
         "No permission to use port /dev/ttyS0!"},
        {{TPortFailureKind::Other, "/dev/ttyS1", "Input/output error", ""},
         "/dev/ttyS1: Input/output error",
         "/dev/ttyS1: Input/output error"},
        {{TPortFailureKind::Other, "/dev/ttyS1", "", ""}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.English);
        // The language is loaded before each call, so the same failure is rendered twice from one
        // case.
        LoadLanguage(kPolish);
        EXPECT_EQ(PortFailureText(c.Failure), c.Polish);
        LoadLanguage(kEnglish);
        EXPECT_EQ(PortFailureText(c.Failure), c.English);
    }
    // Restores Polish, which the other test files expect as the loaded language.
    LoadLanguage(kPolish);
}

}  // namespace
}  // namespace velor
