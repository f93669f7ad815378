// The configuration check's findings in a list: on demand beside the window, and
// before a write, where the user writes anyway or cancels. A double click (or
// Enter) on a finding asks the window to go to the control that changes it.
#pragma once

#include <QDialog>
#include <vector>

#include "app/ConfigCheck.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velor {

class TCheckForm : public QDialog {
    Q_OBJECT
public:
    enum class TPurpose { Review, BeforeWrite };

    explicit TCheckForm(TPurpose purpose, QWidget* parent = nullptr);

    void ShowFindings(const std::vector<TCheckFinding>& findings);
    const std::vector<TCheckFinding>& Findings() const { return FFindings; }
    void ApplyLanguage();

signals:
    // Before a write, choosing a finding also cancels the write.
    void PlaceChosen(const velor::TCheckPlace& place);

private:
    void FindingChosen(int row);

    const TPurpose FPurpose;
    std::vector<TCheckFinding> FFindings;
    QLabel *lblCheckIntro = nullptr, *lblCheckGoTo = nullptr;
    QListWidget* lvFindings = nullptr;
    QPushButton *btnWriteAnyway = nullptr, *btnCancel = nullptr, *btnClose = nullptr;
};

}  // namespace velor
