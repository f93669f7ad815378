// The installer's aids in the window: the configuration check (on demand and
// before every write) and the place search's choice.
#include <QApplication>
#include <QTabWidget>

#include "app/ConfigCheck.h"
#include "app/ConfigDocument.h"
#include "app/PlaceSearch.h"
#include "serial/QtDateTime.h"
#include "ui/main/CheckFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/PageControls.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {

// Checks the current settings against the document's firmware version, the present time, and the
// document's link masks 0 to 2.
std::vector<TCheckFinding> TMainForm::CheckPages() const {
    return CheckConfiguration(Settings(), FDocument->Version(), FromQDateTime(Now()),
                              {FDocument->LinkMask(0), FDocument->LinkMask(1), FDocument->LinkMask(2)});
}

// Settings that fail validation stop the check. With no findings, any open review window closes
// and a message says so. Otherwise one review window is created once, removed on close, and
// refilled and brought forward on each check.
void TMainForm::btnCheckClick() {
    if (!ValidateSettings()) return;
    const std::vector<TCheckFinding> findings = CheckPages();
    if (findings.empty()) {
        if (FCheckForm) FCheckForm->close();
        Dialogs().Message(this, Tx(sCheckCaption), Tx(sCheckNothingFound), MessageIcon::Information);
        return;
    }
    if (!FCheckForm) {
        FCheckForm = new TCheckForm(TCheckForm::TPurpose::Review, this);
        FCheckForm->setAttribute(Qt::WA_DeleteOnClose);
        connect(FCheckForm, &TCheckForm::PlaceChosen, this, &TMainForm::FocusCheckPlace);
    }
    FCheckForm->ShowFindings(findings);
    FCheckForm->show();
    FCheckForm->raise();
    FCheckForm->activateWindow();
}

bool TMainForm::CheckBeforeWrite() {
    const std::vector<TCheckFinding> findings = CheckPages();
    if (CheckExitCode(findings) == 0) return true;  // nothing, or information only
    // A modal list. A place the installer picks is only remembered, and it is used when the write
    // is not confirmed.
    TCheckForm list(TCheckForm::TPurpose::BeforeWrite, this);
    list.ShowFindings(findings);
    std::optional<TCheckPlace> chosen;
    connect(&list, &TCheckForm::PlaceChosen, this, [&chosen](const TCheckPlace& place) { chosen = place; });
    QApplication::setOverrideCursor(Qt::ArrowCursor);  // over the write's hourglass
    const bool write = Dialogs().Exec(list) == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    if (write) return true;
    // The write locked the controls before calling this, so a refused write unlocks them here.
    UnlockControls();
    if (chosen) FocusCheckPlace(*chosen);
    return false;
}

void TMainForm::FocusCheckPlace(const TCheckPlace& place) {
    if (!gbFunctions->isEnabled()) return;  // an operation runs
    auto* control = findChild<QWidget*>(QString::fromStdString(place.Control));
    if (!control) return;
    // Relays count from 1, so relay 2 gives page 1. The page that contains the control wins over
    // that guess. A relay of 0 for a control outside every page leaves -1, and no page is
    // switched.
    int page = place.Relay - 1;  // a control below the pages goes with its relay's page
    for (int i = 0; i < pgcRelays->count(); ++i)
        if (pgcRelays->widget(i)->isAncestorOf(control)) page = i;
    if (page >= 0) SetActivePage(page);
    activateWindow();
    FocusControl(control);
}

// Applies the place to a copy of the locale. When the zone offset would change, the installer is
// asked, and a refusal keeps the old zone. The coordinates and the automatic time change are taken
// from the place either way, and all of it goes into the document in one change.
void TMainForm::PlaceChosen(const TPlace& place) {
    const TTimeZone zone = Settings().Locale.TimeZone;
    TLocale chosen = Settings().Locale;
    SetLocaleToPlace(chosen, place);
    if (ZoneOffsetMinutes(chosen.TimeZone) != ZoneOffsetMinutes(zone)) {
        const std::string question = FormatText(
            Text(sPlaceSetTimeZone),
            {place.Name, ZoneOffsetText(place.ZoneOffsetMinutes), ZoneOffsetText(ZoneOffsetMinutes(zone))});
        if (!Dialogs().Question(this, ApplicationTitle(), QString::fromStdString(question),
                                MessageIcon::Question))
            chosen.TimeZone = zone;
    }
    const uint8_t autoTimeChange = AutoTimeChangeFor(place.SummerTime);
    FDocument->Change([&chosen, autoTimeChange](TSettings& settings) {
        settings.Locale.Coordinates = chosen.Coordinates;
        settings.Locale.TimeZone = chosen.TimeZone;
        settings.AutoTimeChange = autoTimeChange;
    });
}

}  // namespace velor
