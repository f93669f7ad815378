/*
 * Checks how serial port lists are built from what the system reports, and how a user's choice
 * survives a refresh. COM names become "COM n" entries sorted by number. Device paths are sorted
 * so that digit runs compare by value. A list that is empty, missing or turned off falls back to
 * sixteen fixed entries. Any COM-like name the parser cannot read whole makes the whole list fall
 * back. ComPortNumber turns an entry back into a number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/PortList.h"

namespace velor {
namespace {

using Strings = std::vector<std::string>;

TEST(PortList, FallbackLists) {
    const Strings com = FallbackComPorts();
    ASSERT_EQ(com.size(), 16u);
    EXPECT_EQ(com.front(), "COM 1");
    EXPECT_EQ(com.back(), "COM 16");
    const Strings paths = FallbackDevicePaths();
    ASSERT_EQ(paths.size(), 16u);
    EXPECT_EQ(paths.front(), "/dev/ttyS0");
    EXPECT_EQ(paths.back(), "/dev/ttyS15");
}

TEST(PortList, ComEntriesFromSystemNames) {
    struct Case {
        const char* Name;
        std::optional<Strings> Names;
        bool Detect;
        Strings Expected;
    };
    // Equal numbers keep both entries. Names with no COM at all give an empty list rather than the
    // fallback, unlike an empty input list.
    const Case cases[] = {
        {"sorted by number", Strings{"COM3", "COM10", "COM1"}, true, {"COM 1", "COM 3", "COM 10"}},
        {"equal numbers stay", Strings{"COM4", "COM2", "COM4"}, true, {"COM 2", "COM 4", "COM 4"}},
        {"texts without COM left out", Strings{"LPT1", "COM7", "Bluetooth"}, true, {"COM 7"}},
        {"no text with COM", Strings{"LPT1", "USB"}, true, {}},
        {"text before COM stays", Strings{"\\Device\\COM5"}, true, FallbackComPorts()},
        {"only the first COM removed", Strings{"COM2COM"}, true, FallbackComPorts()},
        {"COM3A falls back", Strings{"COM1", "COM3A"}, true, FallbackComPorts()},
        {"COM alone falls back", Strings{"COM"}, true, FallbackComPorts()},
        {"no values", Strings{}, true, FallbackComPorts()},
        {"no list", std::nullopt, true, FallbackComPorts()},
        {"detection off", Strings{"COM3"}, false, FallbackComPorts()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ComPortEntries(c.Names, c.Detect), c.Expected);
    }
}

TEST(PortList, DevicePathsNaturallySorted) {
    EXPECT_EQ(DevicePathEntries(
                  {"/dev/ttyUSB10", "/dev/ttyS1", "/dev/ttyUSB2", "/dev/ttyACM0", "/dev/ttyUSB0"}, true),
              (Strings{"/dev/ttyACM0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyUSB2", "/dev/ttyUSB10"}));
    EXPECT_EQ(DevicePathEntries({}, true), FallbackDevicePaths());
    EXPECT_EQ(DevicePathEntries({"/dev/ttyUSB0"}, false), FallbackDevicePaths());
    EXPECT_TRUE(NaturalLess("ttyS9", "ttyS10"));
    EXPECT_FALSE(NaturalLess("ttyS10", "ttyS9"));
    EXPECT_TRUE(NaturalLess("ttyS1", "ttyS1a"));
    EXPECT_TRUE(NaturalLess("tty", "ttyS0"));
    EXPECT_FALSE(NaturalLess("ttyS2", "ttyS2"));
    // Twenty-digit runs, past any 64-bit integer, still compare by numeric value.
    EXPECT_TRUE(NaturalLess("ttyS99999999999999999999", "ttyS100000000000000000000"));
}

TEST(PortList, UpdateKeepsChoice) {
    struct Case {
        const char* Name;
        Strings Current;
        int Selected;
        Strings Fresh;
        bool Changed;
        int ExpectedSelected;
    };
    const Strings detected{"COM 3", "COM 5", "COM 20"};
    // With a changed list, the selection follows the selected text: "COM 5" is index 4 of the
    // fallback list. If the text is gone, the first entry is chosen. An empty current list prefers
    // "COM 1", and an empty fresh list gives -1.
    const Case cases[] = {
        {"unchanged list keeps selection", detected, 2, detected, false, 2},
        {"COM 5 still offered", detected, 1, FallbackComPorts(), true, 4},
        {"COM 20 gone: first entry", detected, 2, FallbackComPorts(), true, 0},
        {"empty list remembers COM 1", {}, -1, {"COM 2", "COM 1"}, true, 1},
        {"empty list, no COM 1", {}, -1, {"COM 2"}, true, 0},
        {"nothing selected", detected, -1, {"COM 3"}, true, 0},
        {"new list empty", detected, 0, {}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPortListUpdate update = UpdatePortList(c.Current, c.Selected, c.Fresh);
        EXPECT_EQ(update.Changed, c.Changed);
        // An unchanged list is returned as it was; a changed one is returned as the fresh list.
        EXPECT_EQ(update.Entries, c.Changed ? c.Fresh : c.Current);
        EXPECT_EQ(update.Selected, c.ExpectedSelected);
    }
}

TEST(PortList, PortNumberOfEntry) {
    EXPECT_EQ(ComPortNumber("COM 1"), 1);
    EXPECT_EQ(ComPortNumber("COM 65535"), 65535);
    EXPECT_EQ(ComPortNumber("COM 70000"), 70000);  // the range is checked when opening
    // A bare number is accepted as well as the "COM n" form.
    EXPECT_EQ(ComPortNumber("7"), 7);
    EXPECT_EQ(ComPortNumber("COM x"), std::nullopt);
    EXPECT_EQ(ComPortNumber("COM "), std::nullopt);
    EXPECT_EQ(ComPortNumber("/dev/ttyS0"), std::nullopt);
    EXPECT_EQ(ComPortNumber(""), std::nullopt);
}

}  // namespace
}  // namespace velor
