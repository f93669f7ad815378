// The journal window: the entries newest first, a filter box, and for the chosen entry
// load, compare, save as and write. What each of those does is the main window's
// business; this window reads the journal and asks.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "app/Journal.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace velor {

class TJournalForm : public QDialog {
    Q_OBJECT
public:
    TJournalForm(const std::string& folder, QWidget* parent = nullptr);

    // Reads the journal again and shows the entries the filter passes.
    void Reload();
    void ApplyLanguage();
    // The chosen entry; nullptr when none.
    const TJournalEntry* Chosen() const;
    const TJournal& Journal() const { return FJournal; }

signals:
    void LoadRequested();
    void CompareRequested();
    void SaveRequested();
    void WriteRequested();

private:
    void Fill();
    void UpdateButtons();

    TJournal FJournal;
    QLabel* lblJournalFilter = nullptr;
    QLineEdit* edJournalFilter = nullptr;
    QTreeWidget* tvJournal = nullptr;
    QLabel* lblJournalProblem = nullptr;
    QPushButton *btnJournalLoad = nullptr, *btnJournalCompare = nullptr, *btnJournalSave = nullptr,
                *btnJournalWrite = nullptr, *btnClose = nullptr;
};

}  // namespace velor
