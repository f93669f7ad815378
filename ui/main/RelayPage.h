// One relay's page "Przekaźnik n": the mode list, the group of each mode, the
// control pulse and the strip of the relay's next seven days. The three relays are
// three instances of this page; each control carries its design name with the
// relay's number (`rgMode2`, `cbZone3`).
//
// The page writes its relay's part of the document on every edit and redraws from
// the document; its strip follows the document too.
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

#include "app/PageRules.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velor {

class TComboList;
class TConfigDocument;
class TOverviewPicture;
class TPageFields;
class TRadioGroup;
class TSpinEdit;

class TRelayPage : public QWidget {
    Q_OBJECT
public:
    // `number` is 1..3.
    TRelayPage(int number, QWidget* parent = nullptr);
    ~TRelayPage() override;

    int Number() const { return FNumber; }
    int Relay() const { return FNumber - 1; }

    // The page shows and edits `document`; `today` is the first day of the strip.
    // The document outlives the page.
    void Bind(TConfigDocument& document, std::function<QDate()> today);
    // Redraws the strip from the document (a new day moves it on).
    void RefreshNextDays();

    void ApplyLanguage();
    // Mnemonics of the mode list from the letters not `taken`; returns the letters
    // taken then. Tooltips of the modes.
    QString ApplyKeyboardHelp(const QString& taken);
    // Gives the focus to the control of this page a broken rule points at; false
    // when the rule points elsewhere.
    bool FocusFailure(TFocusTarget target);

    int ModePosition() const;

    // While the page is in front it holds the controls the relay pages share: the
    // cyclic schedule group among the mode groups, the tariff label and button in
    // the tariff group.
    void Host(QWidget* cyclicGroup, QWidget* tariffLabel, QWidget* tariffButton);

protected:
    bool event(QEvent* event) override;

signals:
    // A day of the strip was double-clicked.
    void DayChosen(const QDate& date);

private:
    void Build();
    void BindFields();
    // The document changed: the controls, the groups the mode shows and the strip.
    void Redraw(unsigned parts);
    // The mode list gains or loses the control pulse with the firmware.
    void ApplyFirmware(const TFirmwareFeatures& features);
    void ModeRules();
    void rgPulseModeClick();
    void chbInvertedClick();
    void UpdateControlPulseVisibility();
    void ApplyAccessibleNames();

    const int FNumber;
    bool FHasControlPulse = true;
    TConfigDocument* FDocument = nullptr;
    TPageFields* FFields = nullptr;
    int FObserver = -1;
    std::function<QDate()> FToday;
    bool FNextDaysStale = false;  // the strip waits for the page to come to the front

    QVBoxLayout* FModeArea = nullptr;  // where the shared schedule group goes
    TRadioGroup* rgMode = nullptr;

    QGroupBox* gbRepeat = nullptr;
    QLabel *lblPeriodOn = nullptr, *lblPeriodOff = nullptr;
    TSpinEdit *spePeriodOn = nullptr, *spePeriodOff = nullptr;

    QGroupBox *gbRandom = nullptr, *gbPeriodOn = nullptr, *gbPeriodOff = nullptr;
    QLabel *lblPeriodOnMin = nullptr, *lblPeriodOnMax = nullptr, *lblPeriodOffMin = nullptr,
           *lblPeriodOffMax = nullptr;
    TSpinEdit *spePeriodOnMin = nullptr, *spePeriodOnMax = nullptr, *spePeriodOffMin = nullptr,
              *spePeriodOffMax = nullptr;

    QGroupBox* gbTariff = nullptr;
    QHBoxLayout* FTariffRow = nullptr;  // where the shared tariff label and button go
    QLabel* lblZone = nullptr;
    TComboList* cbZone = nullptr;
    QCheckBox* chbInverted = nullptr;

    QGroupBox *gbSun = nullptr, *gbTimeCorrection = nullptr;
    QLabel *lblSunriseCorrect = nullptr, *lblSunsetCorrect = nullptr;
    TSpinEdit *speSunriseCorrect = nullptr, *speSunsetCorrect = nullptr;
    TRadioGroup* rgLogic = nullptr;

    QGroupBox* gbControlPulse = nullptr;
    TRadioGroup *rgPulseMode = nullptr, *rgPulsePolarity = nullptr;
    QLabel *lblPulseLength = nullptr, *lblPulseHour = nullptr, *lblPulseMinute = nullptr;
    TSpinEdit *spePulseLength = nullptr, *spePulseHour = nullptr, *spePulseMinute = nullptr;

    TOverviewPicture* imgNextDays = nullptr;
};

}  // namespace velor
