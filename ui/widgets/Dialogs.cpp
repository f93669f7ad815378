/*
 * Provides the real Qt side of the TDialogs seam along with its process-wide accessors. TQtDialogs
 * builds each message box, file dialog, print dialog or sheet-details dialog on the stack, runs it
 * modally with exec and maps the result to the seam's return type. Dialogs() returns a
 * function-local TQtDialogs unless SetDialogs has installed a replacement, which is not owned.
 * DialogPlace holds a single shared folder and file-in-use for the save dialogs.
 */
#include "ui/widgets/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/widgets/SheetDetailsDialog.h"

namespace velor {

int TDialogs::Exec(QDialog& dialog) {
    // The default simply runs the window modally; an override can return a result without showing
    // it.
    return dialog.exec();
}

namespace {

QMessageBox::Icon ToIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Warning: return QMessageBox::Warning;
    }
    // Reached only for a value outside the enum's four cases.
    return QMessageBox::NoIcon;
}

class TQtDialogs final : public TDialogs {
public:
    void Message(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override {
        QMessageBox box(ToIcon(icon), caption, text, QMessageBox::Ok, parent);
        box.exec();
    }
    bool Question(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override {
        QMessageBox box(ToIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent);
        return box.exec() == QMessageBox::Yes;
    }
    bool QuestionDefaultNo(QWidget* parent, const QString& caption, const QString& text,
                           MessageIcon icon) override {
        QMessageBox box(ToIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent);
        // Enter and Escape both choose No, so a stray key never confirms.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    SaveChangesAnswer SaveChanges(QWidget* parent, const QString& caption, const QString& text) override {
        QMessageBox box(QMessageBox::Question, caption, text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
            case QMessageBox::Save: return SaveChangesAnswer::Save;
            case QMessageBox::Discard: return SaveChangesAnswer::Discard;
            // Cancel, Escape and any other way of closing the box all count as Cancel.
            default: return SaveChangesAnswer::Cancel;
        }
    }
    QString OpenFileName(QWidget* parent, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override {
        return Run(parent, QFileDialog::AcceptOpen, folder, filter, defaultSuffix, {});
    }
    QString SaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                         const QString& defaultSuffix, const QString& suggestedName) override {
        return Run(parent, QFileDialog::AcceptSave, folder, filter, defaultSuffix, suggestedName);
    }

    bool Print(QWidget* parent, const std::function<void(QPagedPaintDevice&)>& paint) override {
        // paint runs only after the user accepts the dialog, and it draws onto this printer as
        // configured there.
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        paint(printer);
        return true;
    }
    bool SheetDetails(QWidget* parent, TSheetDetails& details) override {
        TSheetDetailsDialog dialog(details, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        // The details are copied back only on OK, so cancelling leaves the caller's struct
        // untouched.
        details = dialog.Details();
        return true;
    }

private:
    static QString Run(QWidget* parent, QFileDialog::AcceptMode mode, const QString& folder,
                       const QString& filter, const QString& defaultSuffix, const QString& suggestedName) {
        // The folder goes in on its own: given to the constructor, a folder that does not
        // exist would become the pre-filled file name.
        QFileDialog dialog(parent, QString(), QString(), filter);
        dialog.setDirectory(folder);
        dialog.setAcceptMode(mode);
        // Opening requires an existing file, while saving accepts a new name.
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // With an empty suggestion, the name field starts empty.
        if (!suggestedName.isEmpty()) dialog.selectFile(suggestedName);
        // A cancel and an acceptance without a selection both give an empty string, which callers
        // read as cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }
};

// Read on every Dialogs() call, so SetDialogs takes effect on the next call.
TDialogs* g_override = nullptr;

}  // namespace

TDialogPlace& DialogPlace() {
    static TDialogPlace place;
    return place;
}

QString SuggestedFileName(const QString& fileInUse, const QString& fallbackBase, const QString& extension) {
    // completeBaseName drops only the last suffix: "plan.v2.cfg" with extension "png" gives
    // "plan.v2.png".
    const QString base = fileInUse.isEmpty() ? fallbackBase : QFileInfo(fileInUse).completeBaseName();
    return base + QLatin1Char('.') + extension;
}

TDialogs& Dialogs() {
    static TQtDialogs qtDialogs;
    return g_override ? *g_override : qtDialogs;
}

void SetDialogs(TDialogs* dialogs) {
    g_override = dialogs;
}

}  // namespace velor
