// Shared support for the widget tests: an offscreen QApplication main and a
// dialog seam that records texts and answers from queues.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QPdfWriter>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <optional>

#include "i18n/Languages.h"
#include "ui/widgets/Dialogs.h"

namespace velor::test {

struct RecordedMessage {
    QString caption;
    QString text;
    MessageIcon icon;
};

class RecordingDialogs : public TDialogs {
public:
    QList<RecordedMessage> messages;  // message boxes and questions, in order
    QQueue<bool> answers;             // answers to questions; No when empty
    QQueue<QString> fileNames;        // answers to file dialogs; cancel when empty
    QStringList fileDialogFolders, fileDialogFilters, fileDialogSuffixes;
    QStringList saveDialogNames;  // the names the save dialogs suggested
    // The save-changes questions, kept apart from the messages; Discard when empty.
    QList<RecordedMessage> saveQuestions;
    QQueue<SaveChangesAnswer> saveAnswers;

    RecordingDialogs() { SetDialogs(this); }
    ~RecordingDialogs() override { SetDialogs(nullptr); }

    // Called as each message box or question would show, to look at the screen then.
    std::function<void()> whenShown;

    void Message(QWidget*, const QString& caption, const QString& text, MessageIcon icon) override {
        if (whenShown) whenShown();
        messages.append({caption, text, icon});
    }
    bool Question(QWidget*, const QString& caption, const QString& text, MessageIcon icon) override {
        if (whenShown) whenShown();
        messages.append({caption, text, icon});
        return answers.isEmpty() ? false : answers.dequeue();
    }
    // Called as each save-changes question would show.
    std::function<void()> whenSaveAsked;
    SaveChangesAnswer SaveChanges(QWidget*, const QString& caption, const QString& text) override {
        if (whenSaveAsked) whenSaveAsked();
        saveQuestions.append({caption, text, MessageIcon::Question});
        return saveAnswers.isEmpty() ? SaveChangesAnswer::Discard : saveAnswers.dequeue();
    }
    QString OpenFileName(QWidget*, const QString& folder, const QString& filter,
                         const QString& suffix) override {
        return NextFile(folder, filter, suffix);
    }
    QString SaveFileName(QWidget*, const QString& folder, const QString& filter, const QString& suffix,
                         const QString& suggestedName) override {
        saveDialogNames << suggestedName;
        return NextFile(folder, filter, suffix);
    }
    // Accepted print dialogs draw into a PDF in memory, kept in `printed`.
    QQueue<bool> printAnswers;  // cancel when empty
    QList<QByteArray> printed;
    bool Print(QWidget*, const std::function<void(QPagedPaintDevice&)>& paint) override {
        if (printAnswers.isEmpty() || !printAnswers.dequeue()) return false;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            paint(writer);
        }
        printed.append(buffer.data());
        return true;
    }

    // The sheet's header dialogs as shown; each answered from the queue (nullopt
    // cancels), accepted as shown when it is empty.
    QList<TSheetDetails> sheetDetailsShown;
    QQueue<std::optional<TSheetDetails>> sheetDetailsAnswers;
    bool SheetDetails(QWidget*, TSheetDetails& details) override {
        sheetDetailsShown.append(details);
        if (sheetDetailsAnswers.isEmpty()) return true;
        const std::optional<TSheetDetails> answer = sheetDetailsAnswers.dequeue();
        if (answer) details = *answer;
        return answer.has_value();
    }

    // The program's own modal windows as run, by object name; each answered by
    // `answerDialog` (which may look at it and press its buttons), accepted when unset.
    QStringList dialogsShown;
    std::function<int(QDialog&)> answerDialog;
    int Exec(QDialog& dialog) override {
        dialogsShown << dialog.objectName();
        return answerDialog ? answerDialog(dialog) : int(QDialog::Accepted);
    }

private:
    QString NextFile(const QString& folder, const QString& filter, const QString& suffix) {
        fileDialogFolders << folder;
        fileDialogFilters << filter;
        fileDialogSuffixes << suffix;
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
};

// Folder the screenshot programs save into (VELOR_SCREENSHOT_DIR, created here);
// empty when unset, and the test skips.
inline QString ScreenshotFolder() {
    const QString folder = qEnvironmentVariable("VELOR_SCREENSHOT_DIR");
    if (!folder.isEmpty()) QDir().mkpath(folder);
    return folder;
}

// Runs `take(suffix)` in Polish ("pl") and in English ("en"), then goes back to Polish.
template <typename Take>
void InBothLanguages(Take take) {
    const struct {
        int language;
        const char* suffix;
    } languages[] = {{kPolish, "pl"}, {kEnglish, "en"}};
    for (const auto& lang : languages) {
        LoadLanguage(lang.language);
        take(QString(lang.suffix));
    }
    LoadLanguage(kPolish);
}

// Saves what `widget` shows now as folder/name.
inline void SaveScreenshot(QWidget& widget, const QString& folder, const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(name)));
}

// The body of main() for a widget test program.
// A Qt warning in a test is a fault of the program: it would reach the user as it stands.
inline void FailOnQtWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    // The offscreen platform's own notes on what it cannot do are no fault of the program.
    if (context.category && QByteArray(context.category).startsWith("qt.qpa")) return;
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    ADD_FAILURE() << "Qt warning: " << message.toStdString();
}

inline int RunQtTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Transfers keep a journal: never in the user's own folder.
    QTemporaryDir journal;
    if (qEnvironmentVariableIsEmpty("VELOR_JOURNAL_DIR"))
        qputenv("VELOR_JOURNAL_DIR", journal.path().toUtf8());
    qInstallMessageHandler(FailOnQtWarning);
    return RUN_ALL_TESTS();
}

}  // namespace velor::test
