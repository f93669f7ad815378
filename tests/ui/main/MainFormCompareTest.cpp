// "Compare...": the pages against a file or the device, the differences in a
// tree by area; and the verify offered after a successful write.
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "support/MainFormSupport.h"

namespace velor::test {
namespace {

// The tree as lines: areas at the left, their items indented.
QStringList TreeLines(const TMainForm& form) {
    QStringList lines;
    if (!form.CompareForm()) return lines;
    const auto* tree = form.CompareForm()->findChild<QTreeWidget*>(QStringLiteral("tvDifferences"));
    if (!tree) return lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* area = tree->topLevelItem(i);
        lines << area->text(0);
        for (int j = 0; j < area->childCount(); ++j) lines << QStringLiteral("  ") + area->child(j)->text(0);
    }
    return lines;
}

// The default configuration with relay 2 closed on July Saturdays from 12:00 to 12:07.
QString SaveChangedFile(const QString& path) {
    auto settings = MakeDefaultSettings(104);
    for (int minute = 0; minute < 8; ++minute) settings->Relays[1][6][5][12][minute] = 1;
    auto image = std::make_unique<TDeviceSettings>();
    EXPECT_TRUE(SaveConfigFile(path.toStdString(), *settings, 104, *image).Ok);
    return path;
}

const QStringList kChanged{"Przekaźnik 2", "  Lip Sob: załączony 12:00-12:07 tylko w B"};

class CompareTest : public MainFormTest {};

TEST_F(CompareTest, WithAFile) {
    TMainForm& form = Start();
    Dialogs.fileNames.enqueue(SaveChangedFile(AppPath() + QStringLiteral("changed.ksc")));
    form.btnCompareClick();
    ASSERT_NE(form.CompareForm(), nullptr);
    EXPECT_EQ(form.CompareForm()->windowTitle(), "Porównanie konfiguracji");
    QTest::mouseClick(form.CompareForm()->findChild<QPushButton*>(QStringLiteral("btnCompareFile")),
                      Qt::LeftButton);
    EXPECT_EQ(TreeLines(form), kChanged);
    EXPECT_TRUE(Dialogs.messages.isEmpty());

    // A file the program cannot read: said, and the tree stays.
    Dialogs.fileNames.enqueue(AppPath() + QStringLiteral("missing.ksc"));
    form.CompareWithFile();
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, "Nie można wczytać pliku z konfiguracją!\n" + AppPath() +
                                            "missing.ksc: No such file or directory");
    EXPECT_EQ(TreeLines(form), kChanged);
}

class DeviceCompareTest : public SimulatorFormTest {
public:
    DeviceCompareTest() {
        Arguments = {QStringLiteral("--image"),
                     SaveChangedFile(Folder.filePath(QStringLiteral("device.ksc")))};
    }
};

// The device's configuration goes into the comparison; the pages keep theirs.
TEST_F(DeviceCompareTest, WithTheDeviceLeavesThePages) {
    TMainForm& form = Start({}, Port);
    form.btnCompareClick();
    form.CompareWithDevice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TreeLines(form).isEmpty(); }, 60000));
    EXPECT_EQ(TreeLines(form), kChanged);
    EXPECT_EQ(form.Settings().Relays[1][6][5][12][0], 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("gbFunctions")->isEnabled(); }, 10000));
    EXPECT_EQ(Dialogs.messages.size(), 1);  // the read's own notice
}

// Yes to the offer after a write: the device is read back and compared.
TEST_F(DeviceCompareTest, WriteOffersToVerify) {
    TMainForm& form = Start({}, Port);
    Dialogs.answers.enqueue(true);
    form.btnWriteDeviceClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TreeLines(form).isEmpty(); }, 60000));
    EXPECT_EQ(TreeLines(form), QStringList{"Konfiguracje są identyczne."});
    ASSERT_GE(Dialogs.messages.size(), 1);
    EXPECT_TRUE(Dialogs.messages[0].text.endsWith(
        "\n\nPo zatwierdzeniu konfiguracji w urządzeniu porównać ją z ustawieniami programu?"));
}

}  // namespace
}  // namespace velor::test
