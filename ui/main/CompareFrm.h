// The comparison window: the pages' configuration (A) against a file or the
// device (B), the differences in a tree by area. Where B comes from is the main
// window's business; this window asks for it and shows the result.
#pragma once

#include <QDialog>

#include "core/ConfigCompare.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velor {

class TCompareForm : public QDialog {
    Q_OBJECT
public:
    explicit TCompareForm(QWidget* parent = nullptr);

    // `source` names B: a file name or the port.
    void ShowComparison(const TCompareSide& a, const TCompareSide& b, const QString& source);
    void ApplyLanguage();

signals:
    void FileRequested();
    void DeviceRequested();
    void JournalRequested();

private:
    QLabel* lblCompared = nullptr;
    QTreeWidget* tvDifferences = nullptr;
    QPushButton *btnCompareFile = nullptr, *btnCompareDevice = nullptr, *btnCompareJournal = nullptr,
                *btnClose = nullptr;
};

}  // namespace velor
