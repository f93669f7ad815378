// The page "Ogólne": the synchronising output, the clocks of the computer and the
// device, summer time and the calendar's button, the display and the locale (the
// last two only for the firmware that has them).
//
// The page writes its part of the document on every edit and redraws from the
// document; the clock operations and the calendar are the window's, asked for by
// signals.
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
class TConfigDocument;
class TPageFields;
class TPlaceSearchEdit;
class TRadioGroup;
class TSpinEdit;

class TGeneralPage : public QWidget {
    Q_OBJECT
public:
    explicit TGeneralPage(QWidget* parent = nullptr);
    ~TGeneralPage() override;

    // The page shows and edits `document`, which outlives it.
    void Bind(TConfigDocument& document);

    void ApplyLanguage();
    // Gives the focus to the control of this page a broken rule points at; false
    // when the rule points elsewhere.
    bool FocusFailure(TFocusTarget target);

    // The clocks as texts; an empty device text clears it.
    void ShowSystemClock(const QString& text);
    void ShowDeviceClock(const QString& text);

signals:
    void ReadClockClicked();
    void WriteClockClicked();
    void CalendarClicked();
    // A town picked in the place search of the locale group.
    void PlaceChosen(const velor::TPlace& place);

private:
    void Build();
    void BindFields();
    // The document changed: the controls and the groups the modes and the firmware show.
    void Redraw(unsigned parts);
    // The locale and display groups come and go with the firmware.
    void ApplyFirmware(const TFirmwareFeatures& features);
    void SyncOutRules();
    void rgDisplayModeClick();
    void ApplyAccessibleNames();
    // The minutes' box allows what the document's degrees leave room for.
    void CoordinateRules(int degrees, TSpinEdit* minutes, int limit);
    void ApplyCoordinateRules();

    TConfigDocument* FDocument = nullptr;
    TPageFields* FFields = nullptr;
    int FObserver = -1;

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
