// The tariff editor: four tables of 12 months x 24 hours of zones A..D, the kinds
// of day each table applies to, the identifier, and the tariff file. It edits the
// main window's working tariff directly; the main window keeps the backup.
#pragma once

#include <QDialog>
#include <array>

#include "core/Common.h"
#include "tariff/TariffModel.h"
#include "ui/widgets/ALStringGrid.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace velor {

class TTariffForm : public QDialog {
    Q_OBJECT
public:
    // `tariff` is the main window's working tariff; `programFolder` is where the
    // tariff folders of the file dialogs live.
    TTariffForm(TTariff& tariff, const QString& programFolder, QWidget* parent = nullptr);

    // The identifier of the tariff in the editor (set by a load, a save and OK).
    QString TariffName() const { return FTariffName; }

    void ShowTariff();
    void ShowDefaultTariff();
    void StoreTariff();
    void UpdateDayKindLabels();
    bool AllDayKindsAssigned() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void CreateControls();
    TDayKindChecks Checks() const;
    QCheckBox* DayKindBox(int table, TDayKindGroup kind) const { return FDayKindBoxes[table][kind]; }

    void asgTable1DrawCell(TALStringGrid* grid, QPainter* canvas, int col, int row, const QRect& rect,
                           TGridDrawState state);
    void asgTable1KeyPress(QChar key);
    void pmiZonesAClick(QAction* item);
    void pgcTariffChange(int index);
    void chbW1Click();
    void chbW1MouseDown(QCheckBox* box);
    void btnOKClick();
    void btnLoadClick();
    void btnSaveClick();

    TTariff& FTariff;
    QString FProgramFolder;
    QString FTariffName;
    std::array<QColor, kTariffTableCount> C;  // zone colours C1..C4

    QTabWidget* pgcTariff = nullptr;
    std::array<QWidget*, kTariffTableCount> tshTable{};
    std::array<TALStringGrid*, kTariffTableCount> asgTable{};
    std::array<QGroupBox*, kTariffTableCount> gbTable{};
    std::array<std::array<QCheckBox*, kDayKindGroupCount>, kTariffTableCount> FDayKindBoxes{};
    std::array<QLabel*, kTariffTableCount> lblTable{};
    QLabel* lblTariffId = nullptr;
    QLineEdit* edtTariffId = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QMenu* pmZones = nullptr;
    std::array<QAction*, kTariffTableCount> pmiZones{};
};

// The main window's tariff editing: backs up `tariff` into `backupTariff`, runs
// the editor modally, and on OK gives `tariffName` the editor's name and returns
// true (show it with TariffLabelText in lblTariff1). Cancel or the close box puts
// the backup back, also undoing a file loaded in the editor, and returns false.
bool EditTariff(QWidget* parent, TTariff& tariff, TTariff& backupTariff, QString& tariffName,
                const QString& programFolder);

}  // namespace velor
