// The recent files offered from the load button's context menu, and files and
// ports handed over on the command line or by a later start of the program.
#include <QDir>
#include <QMenu>
#include <QPushButton>

#include "ui/main/MainFrm.h"
#include "ui/main/MainLinkHost.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

QStringList TMainForm::RecentFiles() const {
    QStringList files;
    for (const std::string& file : FRecent.Files) files << QString::fromStdString(file);
    return files;
}

// The button's click keeps opening the file dialog; the recent files are one
// right-click (or the menu key) away.
void TMainForm::CreateRecentFilesMenu() {
    FRecentMenu = new QMenu(this);
    FRecentMenu->setObjectName(QStringLiteral("pmRecentFiles"));
    btnLoadFile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnLoadFile, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        FillRecentFilesMenu();
        if (!FRecentMenu->isEmpty()) FRecentMenu->popup(btnLoadFile->mapToGlobal(at));
    });
}

void TMainForm::FillRecentFilesMenu() {
    FRecentMenu->clear();
    int number = 0;
    for (const QString& file : RecentFiles()) {
        ++number;
        const QString text = QStringLiteral("&%1 %2").arg(number).arg(QDir::toNativeSeparators(file));
        connect(FRecentMenu->addAction(text), &QAction::triggered, this,
                [this, file] { LoadConfiguration(file); });
    }
}

void TMainForm::OpenFromCommandLine(const QString& fileName, const QString& port) {
    if (!port.isEmpty()) {
        FOptions.ExtraPort = port;
        FillCOMPorts();
        cbCOMPort->SelectText(port);
    }
    if (!fileName.isEmpty()) FHandOvers->Push(QDir::current().absoluteFilePath(fileName));
}

bool TMainForm::OpenHandedOver(const QString& path) {
    if (FLink->Engine().IsBusy()) {
        if (FLink->Engine().IsStopping()) return false;
        // A transfer runs: stopped only when the user agrees, and the file opens after it.
        if (FLink->StopTransfer()) return false;
        SetStatusText(QString::fromStdString(
            FormatText(Text(sHandoverBusy), {QDir::toNativeSeparators(path).toStdString()})));
        return true;
    }
    if (gbFunctions->isEnabled()) {
        LoadConfiguration(path);
        return true;
    }
    // Another operation holds the window: the file is not opened, and the user is told so.
    Dialogs().Message(this, ApplicationTitle(),
                      QString::fromStdString(
                          FormatText(Text(sHandoverBusy), {QDir::toNativeSeparators(path).toStdString()})),
                      MessageIcon::Warning);
    return true;
}

}  // namespace velor
