// Message boxes and file dialogs go through this seam: the program shows real
// dialogs, tests record the texts and answer from a queue.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/SheetDetails.h"

class QDialog;
class QPagedPaintDevice;
class QWidget;

namespace velor {

enum class MessageIcon { Error, Information, Question, Warning };
enum class SaveChangesAnswer { Save, Discard, Cancel };

class TDialogs {
public:
    virtual ~TDialogs() = default;
    virtual void Message(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) = 0;
    // Yes/No box; true for Yes.
    virtual bool Question(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) = 0;
    // Yes/No box answered No by Enter, for a step that cannot be taken back.
    virtual bool QuestionDefaultNo(QWidget* parent, const QString& caption, const QString& text,
                                   MessageIcon icon) {
        return Question(parent, caption, text, icon);
    }
    // Save / Discard / Cancel box about unsaved changes.
    virtual SaveChangesAnswer SaveChanges(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Empty result when the user cancels.
    virtual QString OpenFileName(QWidget* parent, const QString& folder, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    // `suggestedName` (a file name without folder) is offered in the name field.
    virtual QString SaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                                 const QString& defaultSuffix, const QString& suggestedName = {}) = 0;
    // The print dialog; when the user accepts, `paint` draws the pages onto the chosen
    // printer. False when cancelled.
    virtual bool Print(QWidget* parent, const std::function<void(QPagedPaintDevice&)>& paint) = 0;
    // The programming sheet's header fields, shown filled with `details` and written
    // back on OK. False when cancelled.
    virtual bool SheetDetails(QWidget* parent, TSheetDetails& details) = 0;
    // A modal window of the program's own (the check list before a write) run to
    // its end; its result code.
    virtual int Exec(QDialog& dialog);
};

// Where the save dialogs of pictures and sheets start and the name they suggest: the
// folder used last for any file of the program and the configuration file in use
// (either empty when none).
struct TDialogPlace {
    QString Folder;
    QString FileInUse;
};
TDialogPlace& DialogPlace();
// The name a save dialog suggests: the file in use's with `extension`, or `fallbackBase`
// with it when no file is in use.
QString SuggestedFileName(const QString& fileInUse, const QString& fallbackBase, const QString& extension);

// The dialogs in use; the Qt implementation unless a test installed its own.
TDialogs& Dialogs();
// Installs `dialogs` (not owned); nullptr restores the Qt implementation.
void SetDialogs(TDialogs* dialogs);

}  // namespace velor
