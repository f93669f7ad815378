// The page "Ogólne": the synchronising output, the clocks of the computer and the
// device, summer time and the calendar's button, the display and the locale (the
// last two only for the firmware that has them).
//
// The page shows its part of the document and collects it back; the clock
// operations and the calendar are the window's, asked for by signals.
#pragma once

#include <QWidget>

#include "app/PageRules.h"
#include "app/PlaceSearch.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velor {

class TComboList;
class TPlaceSearchEdit;
class TRadioGroup;
class TSpinEdit;
struct TPreferencesToWrite;
struct TStoredPreferences;

class TGeneralPage : public QWidget {
    Q_OBJECT
public:
    explicit TGeneralPage(QWidget* parent = nullptr);
    ~TGeneralPage() override;

    void ApplyLanguage();
    // The locale and display groups come and go with the firmware.
    void ApplyFirmware(const TFirmwareFeatures& features);

    void Show(const TSettings& settings, const TFirmwareFeatures& features);
    void Collect(TPageValues& values) const;
    // Gives the focus to the control of this page a broken rule points at; false
    // when the rule points elsewhere.
    bool FocusFailure(TFocusTarget target);

    // The clocks as texts; an empty device text clears it.
    void ShowSystemClock(const QString& text);
    void ShowDeviceClock(const QString& text);

    // The device locale is remembered between runs.
    void ReadPreferences(const TStoredPreferences& stored);
    void WritePreferences(TPreferencesToWrite& values) const;

signals:
    // A control of the page was changed by the user or by program.
    void Edited();
    void ReadClockClicked();
    void WriteClockClicked();
    void CalendarClicked();
    // A town picked in the place search of the locale group.
    void PlaceChosen(const velor::TPlace& place);

private:
    void Build();
    void SyncOutRules();
    void rgDisplayModeClick();
    void ApplyAccessibleNames();
    void CoordinateRules(TSpinEdit* degrees, TSpinEdit* minutes, int limit);
    // Minutes set after their degrees (from a file or the preferences) may lie outside
    // what those degrees allow; the rules bring them back (0 at the poles and at ±180).
    void ApplyCoordinateRules();

    QGroupBox* gbSyncPulses = nullptr;
    TRadioGroup *rgSyncMode = nullptr, *rgPulsePolarity = nullptr;
    QLabel *lblPulseLength = nullptr, *lblPulseHour = nullptr, *lblPulseInterval = nullptr;
    TSpinEdit *spePulseLength = nullptr, *spePulseHour = nullptr;
    TComboList* cbPulseInterval = nullptr;
    QGroupBox* gbDateTime = nullptr;
    QLabel *lblDTDescription = nullptr, *lblDateTime = nullptr, *lblDevDTDescription = nullptr,
           *lblDevDateTime = nullptr;
    QPushButton *btnWriteDTDevice = nullptr, *btnReadDTDevice = nullptr;
    QCheckBox* chbAutoTimeChange = nullptr;
    QPushButton* btnCalendar = nullptr;
    QGroupBox* gbLocale = nullptr;
    QLabel *lblDeviceLanguage = nullptr, *lblTimeZone = nullptr, *lblTZHour = nullptr, *lblTZMinute = nullptr,
           *lblLatitude = nullptr, *lblLongitude = nullptr;
    TComboList *cbDeviceLanguage = nullptr, *cbTZHour = nullptr, *cbTZMinute = nullptr;
    QLabel* lblPlace = nullptr;
    TPlaceSearchEdit* edtPlace = nullptr;
    TSpinEdit *speLatitDegree = nullptr, *speLatitMinute = nullptr, *speLongitDegree = nullptr,
              *speLongitMinute = nullptr;
    QGroupBox* gbDisplay = nullptr;
    TRadioGroup* rgDisplayMode = nullptr;
    QLabel* lblDimmingTime = nullptr;
    TSpinEdit* speDimmingTime = nullptr;
};

}  // namespace velor
