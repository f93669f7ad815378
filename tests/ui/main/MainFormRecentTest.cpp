// Recent files kept across starts, the dialogs' last folder, and files and
// ports handed over on the command line.
#include <QAction>
#include <QDir>
#include <QMenu>

#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "support/MainFormSupport.h"

namespace velor::test {
namespace {

// RecentTest adds a file writer. Each file it writes carries its own sunrise correction, so the
// speSunriseCorrect1 spin shows which file was loaded.
class RecentTest : public MainFormTest {
public:
    // WriteFile builds default settings for version 104 and stores sunOffset as relay 1's sunrise
    // correction, cast to int8_t, so it must fit in -128..127. It creates any missing folders
    // (needed for "dom/dom.ksc") and saves with an empty device image. It returns the full path,
    // and it uses EXPECT rather than ASSERT because the function returns a value.
    QString WriteFile(const QString& name, int sunOffset) {
        auto settings = MakeDefaultSettings(104);
        settings->SunRiseSet[0].SunriseCorrect = static_cast<int8_t>(sunOffset);
        auto image = std::make_unique<TDeviceSettings>();
        const QString path = AppPath() + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(SaveConfigFile(path.toStdString(), *settings, 104, *image).Ok);
        return path;
    }
};

TEST_F(RecentTest, RecentFilesSurviveARestartAndLoadFromTheMenu) {
    const QString first = WriteFile("biuro.ksc", 3), second = WriteFile("dom/dom.ksc", 9);
    TMainForm& form = Start();
    // The two queued names answer the two load dialogs in order. Afterwards the newest load heads
    // RecentFiles.
    Dialogs.fileNames << first << second;
    form.btnLoadFileClick();
    form.btnLoadFileClick();
    EXPECT_EQ(form.RecentFiles(), (QStringList{second, first}));
    // The dialogs open where the last file was.
    form.btnLoadFileClick();
    // The third load's dialog opens in "dom", the folder of the last file loaded, even though it
    // gets no name and loads nothing.
    EXPECT_EQ(Dialogs.fileDialogFolders.last(), AppPath() + "dom");
    ASSERT_TRUE(form.close());

    // A second Start after closing must read the list back in the same order.
    TMainForm& again = Start();
    EXPECT_EQ(again.RecentFiles(), (QStringList{second, first}));
    // Emitting the context-menu signal builds the recent-files menu. Its entries are numbered &1,
    // &2 and shown with native separators.
    emit Find<QPushButton>("btnLoadFile")->customContextMenuRequested({1, 1});
    QMenu* menu = again.RecentFilesMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "&1 " + QDir::toNativeSeparators(second));
    EXPECT_EQ(menu->actions()[1]->text(), "&2 " + QDir::toNativeSeparators(first));
    menu->close();
    // Triggering the second entry loads biuro.ksc, which the sunrise correction of 3 confirms, and
    // moves it to the front of the list.
    menu->actions()[1]->trigger();
    EXPECT_EQ(Spin("speSunriseCorrect1")->Value(), 3);
    EXPECT_EQ(again.windowTitle(), "Velor v. 01.04.1 - biuro.ksc");
    EXPECT_EQ(again.RecentFiles(), (QStringList{first, second}));
    Dialogs.fileDialogFolders.clear();
    again.btnSaveFileClick();
    // chopped(1) drops the trailing separator of AppPath(), so the save dialog opens in
    // biuro.ksc's folder rather than in "dom".
    EXPECT_EQ(Dialogs.fileDialogFolders, QStringList{AppPath().chopped(1)});
}

TEST_F(RecentTest, AFileAndAPortHandedOverAreOpenedAndSelected) {
    const QString file = WriteFile("biuro.ksc", 4);
    TMainForm& form = Start();
    // The file is loaded, and the port is placed in cbCOMPort even though no such device has to
    // exist; no message is raised.
    form.OpenFromCommandLine(file, "/dev/pts/77");
    EXPECT_EQ(Spin("speSunriseCorrect1")->Value(), 4);
    EXPECT_EQ(form.FileName(), file);
    EXPECT_EQ(Combo("cbCOMPort")->Text(), "/dev/pts/77");
    EXPECT_TRUE(Dialogs.messages.isEmpty());
}

}  // namespace
}  // namespace velor::test
