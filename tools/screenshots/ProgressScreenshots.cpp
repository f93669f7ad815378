// Pictures of the progress window for a look by eye; scripts/screenshot-progress.sh
// runs these with VELOR_SCREENSHOT_DIR set. Without it they are skipped.
#include <QTest>
#include <string>

#include "i18n/Languages.h"
#include "link/Frame.h"
#include "support/QtTestSupport.h"
#include "ui/link/ProgressFrm.h"

namespace velor {
namespace {

// Shows the form, waits for it to be exposed without checking the result, then saves it.
void Save(QWidget& form, const QString& folder, const QString& name) {
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    test::SaveScreenshot(form, folder, name);
}

TEST(ProgressScreenshot, NormalAndDebugMode) {
    const QString folder = test::ScreenshotFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "VELOR_SCREENSHOT_DIR not set";
    test::InBothLanguages([&](const QString& suffix) {
        // The normal form per language: writing the configuration at 42%.
        TProgressForm form(false);
        form.Prepare(TProgressKind::WriteConfig);
        form.SetProgress(42);
        Save(form, folder, QString("progress-%1.png").arg(suffix));
    });

    // The debug form is pictured once, after the language loop, and its log lines are fixed Polish
    // texts.
    TProgressForm form(true);
    form.Prepare(TProgressKind::ReadConfig);
    form.SetTerminalActive(true);
    // The RID request goes to the log and the framed answer to the terminal view, as in a real
    // exchange.
    const std::string rid = BuildRID();
    form.AddMonitorLine(rid);
    form.AddMonitorLine("");
    const std::string ridAnswer =
        FrameFromBody(std::string("RID\x02"
                                  "ZK400 v01.04 12.03.2021\x04"));
    form.AppendTerminal(ridAnswer);
    form.AddMonitorLine("CRC obliczone: $5A3C, CRC odebrane: $5A3C");
    form.AddMonitorLine("");
    form.AddMonitorLine("Odebrany nagłówek: ZK400 v01.04 12.03.2021");
    form.AddMonitorLine("");
    for (int packet = 1; packet <= 3; ++packet) {
        // BuildRCF(0) for the first packet and BuildRCF(1) after it.
        form.AddMonitorLine(BuildRCF(packet == 1 ? 0 : 1));
        form.AddMonitorLine("");
        std::string data;
        // 256 bytes that differ per packet: packet 1 gives 7, 8, 9 and so on, wrapping at 256.
        for (int i = 0; i < 256; ++i) data += char((packet * 7 + i) & 0xFF);
        const std::string answer =
            FrameFromBody("RCF\x02" + ToHex(packet, 2) + "D00100" + BytesToHex(data) + "\x04");
        form.AppendTerminal(answer);
        form.AddMonitorLine("Rozmiar pakietu: 258, CRC obliczone: $1A2B, CRC odebrane: $1A2B");
        form.AddMonitorLine("Pakiet: " + std::to_string(packet) + "/208.");
        form.AddMonitorLine("");
    }
    // Flush writes the waiting log lines and terminal bytes, so the picture does not wait on the
    // timer.
    form.SetProgress(1);
    form.SetCloseEnabled(true);
    form.Flush();
    Save(form, folder, "progress-debug.png");
}

}  // namespace
}  // namespace velor
