// The controls the three relay pages share: the cyclic schedule group with the day
// editor's button, and the tariff label with the tariff editor's button. One set
// exists; it moves onto the relay page in front, and its caption and visibility
// follow that page's mode.
#pragma once

#include <QObject>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace velor {

class TRelayPage;

class TRelaySharedControls : public QObject {
    Q_OBJECT
public:
    // The controls start on `first`.
    explicit TRelaySharedControls(TRelayPage& first);

    // Onto `page`, shown as its mode needs.
    void MoveTo(TRelayPage& page);
    // The cyclic group shows with a daily, weekly or yearly mode, titled by it.
    void ShowMode(int modePosition);
    void ApplyLanguage();
    // "Taryfa: <name>".
    void ShowTariffName(const QString& tariffName);
    // A broken tariff rule sends the focus to the tariff editor's button.
    void FocusTariffButton();

signals:
    void DayEditClicked();
    void TariffEditClicked();

private:
    int FModePosition = -1;
    QGroupBox* gbCyclic;
    QPushButton* btnDayEdit;
    QLabel* lblTariff1;
    QPushButton* btnTariffEdit1;
};

}  // namespace velor
