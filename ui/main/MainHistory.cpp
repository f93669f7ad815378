// The working configuration's undo history, its modified state in the caption,
// the save-changes question and the window's keyboard commands.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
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

// Keeps the window in step with the configuration document and binds the window's keyboard
// commands. DocumentChanged receives a bit mask of changed parts, refreshes only the views those
// bits name, then rebuilds the caption from the file name and the document's modified flag. Undo
// and redo go straight to the document but are ignored while gbFunctions is disabled, which the
// code treats as an operation running. ConfirmSaveChanges is the gate before anything that
// replaces the configuration. CreateShortcuts wraps every command except closing so that it also
// waits for gbFunctions to be enabled.
void TMainForm::DocumentChanged(unsigned parts) {
    if (parts & dpFirmware) ShowFirmware();
    const int front = FrontRelay();
    // The mode shown depends on the stored mode and on how many modes the firmware version has, so
    // a firmware change refreshes it too; a negative front index skips this.
    if (front >= 0 && (parts & (RelayPart(front) | dpFirmware))) {
        const int count = ModeCount(FDocument->Version());
        // The stored mode is turned into a list position using the mode count of the document's
        // version.
        FRelayShared->ShowMode(PositionFromMode(FDocument->Settings().Mode[front], count));
    }
    if (parts & dpTariff) FRelayShared->ShowTariffName(TariffName());
    UpdateCaption();
}

bool TMainForm::IsModified() const {
    return FDocument->IsModified();
}

void TMainForm::UpdateCaption() {
    QString caption = ApplicationTitle();
    if (!FileName().isEmpty()) caption += QStringLiteral(" - ") + QFileInfo(FileName()).fileName();
    // For example, a modified file "a.cfg" gives "<title> - a.cfg*".
    if (FDocument->IsModified()) caption += QLatin1Char('*');
    setWindowTitle(caption);
    // Set on every caption update, so it follows each change of the file name that reaches this
    // method.
    DialogPlace().FileInUse = FileName();
}

void TMainForm::UndoEdit() {
    if (!gbFunctions->isEnabled()) return;  // an operation runs
    FDocument->Undo();
}

void TMainForm::RedoEdit() {
    // Same guard as UndoEdit.
    if (!gbFunctions->isEnabled()) return;
    FDocument->Redo();
}

// Returns true when the caller may go on: nothing modified, saved successfully or discarded.
// Returns false on Cancel or a failed save. A non-empty opening names the file about to be opened
// in the question.
bool TMainForm::ConfirmSaveChanges(const QString& opening) {
    if (!IsModified()) return true;
    // Saved to the file in use when asked, whatever happens while the question is open.
    const QString target = FileName();
    // Kept alive until the function returns, so it spans the dialog.
    const auto asking = Asking();
    const QString question =
        opening.isEmpty()
            ? Tx(sSaveChanges)
            : QString::fromStdString(FormatText(Text(sSaveChangesBeforeOpen),
                                                {QDir::toNativeSeparators(opening).toStdString()}));
    switch (Dialogs().SaveChanges(this, ApplicationTitle(), question)) {
        // A failed save returns false and stops the caller just as Cancel does.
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
        // Without a chosen port nothing is asked or written; the question names the selected port.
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
        // Defaults to true, so only entries that set it to false run while an operation is going.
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
    // Each command gets its own action owned by the window; WindowShortcut makes the keys work
    // wherever focus is inside this window, pages included.
    for (const auto& command : commands) {
        auto* action = new QAction(this);
        action->setShortcuts(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The file and device commands are the buttons' own, so they wait while an operation runs.
        connect(action, &QAction::triggered, this,
                [this, run = command.run, waits = command.waitsForOperation] {
                    // The command's function is captured by copy because the commands array is
                    // local and is gone once CreateShortcuts returns.
                    if (!waits || gbFunctions->isEnabled()) run();
                });
        addAction(action);
    }
    new TWindowUndoKeys(this);
}

}  // namespace velor
