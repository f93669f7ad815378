// Message boxes and file dialogs go through this seam: the program shows real
// dialogs, tests record the texts and answer from a queue.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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
    // Save / Discard / Cancel box about unsaved changes.
    virtual SaveChangesAnswer SaveChanges(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Empty result when the user cancels.
    virtual QString OpenFileName(QWidget* parent, const QString& folder, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    // The print dialog; when the user accepts, `paint` draws the pages onto the chosen
    // printer. False when cancelled.
    virtual bool Print(QWidget* parent, const std::function<void(QPagedPaintDevice&)>& paint) = 0;
};

// The dialogs in use; the Qt implementation unless a test installed its own.
TDialogs& Dialogs();
// Installs `dialogs` (not owned); nullptr restores the Qt implementation.
void SetDialogs(TDialogs* dialogs);

}  // namespace velor
