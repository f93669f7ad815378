// The working configuration's undo history, its modified state in the caption,
// the save-changes question and the window's keyboard commands.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "app/ConfigDocument.h"
#include "app/PageRules.h"
#include "ui/main/GeneralPage.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RelayPage.h"
#include "ui/main/RelaySharedControls.h"
#include "ui/main/WindowUndoKeys.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {

// Every control of the configuration records a step once its change is done;
// steps that leave the configuration as it was are not recorded, so controls
// of the program itself (language, port, detection) never count as edits.
void TMainForm::WatchEdits() {
    for (TRelayPage* page : FRelays) connect(page, &TRelayPage::Edited, this, &TMainForm::ScheduleEditRecord);
    connect(FGeneral, &TGeneralPage::Edited, this, &TMainForm::ScheduleEditRecord);
    connect(cbDeviceVersion, &TComboList::Change, this, &TMainForm::ScheduleEditRecord);
    for (QCheckBox* box : chbRelay) connect(box, &QCheckBox::toggled, this, &TMainForm::ScheduleEditRecord);
}

// One user action runs several handlers (linked relays follow); the step is
// recorded once they have all run.
void TMainForm::ScheduleEditRecord() {
    if (FRestoring || FEditPending) return;
    FEditPending = true;
    QTimer::singleShot(0, this, &TMainForm::RecordEdit);
}

// The pages' state goes into the document, which derives the schedules that
// follow from it, records the step and tells the pictures.
void TMainForm::RecordEdit() {
    FEditPending = false;
    if (FRestoring) return;
    FRestoring = true;  // the pages show this state already
    FDocument->Change([this](TSettings& settings) {
        CollectPages(ReadPages(), FDocument->Tariff(), FDeviceInfo, settings);
    });
    FRestoring = false;
}

void TMainForm::StartDocument(const TSettings& settings, const QString& fileName) {
    FEditPending = false;
    FRestoring = true;
    FDocument->Reset(settings, fileName.toStdString());
    FRestoring = false;
    UpdateCaption();
}

void TMainForm::DocumentChanged(unsigned parts) {
    // Undo, redo and the editors change the document; the pages follow it.
    if (!FRestoring && (parts & ~unsigned{dpFile})) ShowDocument();
    if (parts & dpTariff) FRelayShared->ShowTariffName(TariffName());
    UpdateCaption();
}

void TMainForm::ShowDocument() {
    FRestoring = true;
    // With no link checked, showing one relay's mode leaves the others as they are;
    // the page change at the end of ShowSettings checks them again.
    FPageChanging = true;
    for (QCheckBox* box : chbRelay) box->setChecked(false);
    FPageChanging = false;
    ShowSettings(FDocument->Settings());
    FRestoring = false;
}

bool TMainForm::IsModified() {
    RecordEdit();
    return FDocument->IsModified();
}

void TMainForm::UpdateCaption() {
    QString caption = ApplicationTitle();
    if (!FileName().isEmpty()) caption += QStringLiteral(" - ") + QFileInfo(FileName()).fileName();
    if (FDocument->IsModified()) caption += QLatin1Char('*');
    setWindowTitle(caption);
    DialogPlace().FileInUse = FileName();
}

void TMainForm::UndoEdit() {
    if (!gbFunctions->isEnabled()) return;  // an operation runs
    RecordEdit();
    FDocument->Undo();
}

void TMainForm::RedoEdit() {
    if (!gbFunctions->isEnabled()) return;
    RecordEdit();
    FDocument->Redo();
}

bool TMainForm::ConfirmSaveChanges(const QString& opening) {
    if (!IsModified()) return true;
    // Saved to the file in use when asked, whatever happens while the question is open.
    const QString target = FileName();
    const auto asking = Asking();
    const QString question =
        opening.isEmpty()
            ? Tx(sSaveChanges)
            : QString::fromStdString(FormatText(Text(sSaveChangesBeforeOpen),
                                                {QDir::toNativeSeparators(opening).toStdString()}));
    switch (Dialogs().SaveChanges(this, ApplicationTitle(), question)) {
        case SaveChangesAnswer::Save: return SaveConfiguration(target);
        case SaveChangesAnswer::Discard: return true;
        case SaveChangesAnswer::Cancel: break;
    }
    return false;
}

bool TMainForm::AskQuestionDefaultNo(const QString& text) {
    const auto asking = Asking();
    return Dialogs().QuestionDefaultNo(this, ApplicationTitle(), text, MessageIcon::Warning);
}

bool TMainForm::SaveToCurrentFile() {
    return SaveConfiguration(FileName());
}

void TMainForm::ShowAbout() {
    const std::string text = FormatText(
        Text(sAboutText), {ApplicationTitle().toStdString(), VELOR_PROJECT_VERSION, std::string(qVersion())});
    Dialogs().Message(this, Tx(sAboutCaption), QString::fromStdString(text), MessageIcon::Information);
}

void TMainForm::CreateShortcuts() {
    // The device write has a key of its own that no desktop convention uses, and asks first.
    const auto writeAfterQuestion = [this] {
        if (!PortChosen()) return;
        const std::string question = FormatText(Text(sWriteDeviceAsk), {SelectedPort()});
        const auto asking = Asking();
        if (Dialogs().QuestionDefaultNo(this, ApplicationTitle(), QString::fromStdString(question),
                                        MessageIcon::Question))
            btnWriteDeviceClick();
    };
    const struct {
        QList<QKeySequence> keys;
        std::function<void()> run;
        bool waitsForOperation = true;
    } commands[] = {
        {UndoKeys(), [this] { UndoEdit(); }},
        {RedoKeys(), [this] { RedoEdit(); }},
        {{QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] { btnLoadFileClick(); }},
        {{QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] { SaveToCurrentFile(); }},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, [this] { btnSaveFileClick(); }},
        {{QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] { btnReadDeviceClick(); }},
        {{QKeySequence(Qt::CTRL | Qt::Key_J)}, [this] { btnJournalClick(); }},
        {{QKeySequence(Qt::Key_F9)}, writeAfterQuestion},
        // Closing as the title bar's button does, save-changes question included.
        {{QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q)},
         [this] { close(); },
         false},
        {{QKeySequence::Print}, [this] { PrintSheet(); }},
        {{QKeySequence(Qt::Key_F1)}, [this] { ShowAbout(); }},
    };
    for (const auto& command : commands) {
        auto* action = new QAction(this);
        action->setShortcuts(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The file and device commands are the buttons' own, so they wait while an operation runs.
        connect(action, &QAction::triggered, this,
                [this, run = command.run, waits = command.waitsForOperation] {
                    if (!waits || gbFunctions->isEnabled()) run();
                });
        addAction(action);
    }
    new TWindowUndoKeys(this);
}

}  // namespace velor
