/*
 * Holds the program's interface texts in Polish and English and serves them by TextId.
 * LoadLanguage copies one column of the constant kTexts table into g_entries, which is indexed by
 * id. It then builds sMovingHolidayLabel from sMovingHoliday. Until the first successful load,
 * Text returns an empty string for every id. Text hands out references into g_entries, so a later
 * LoadLanguage changes in place what earlier callers read. TextName maps an id back to its
 * identifier by linear search. FormatText substitutes its arguments, in order, for %d and %s, and
 * the int overload applies it to a stored text with one number.
 */
#include "i18n/Languages.h"

#include <array>

namespace velor {
namespace {

// One row of the table. id is the slot in g_entries that LoadLanguage fills. name is the
// identifier spelling that TextName returns. polish and english are the two columns LoadLanguage
// chooses between.
struct TTextEntry {
    TextId id;
    const char* name;
    const char* polish;
    const char* english;
};

// Every stored entry; sMovingHolidayLabel is derived at each load.
constexpr std::array<TTextEntry, 234> kTexts{{
    {sTariffFolder, "sTariffFolder", "Taryfy\\", "TOU\\"},
    {sConfigFolder, "sConfigFolder", "Konfiguracje\\", "Configuration\\"},
    {sConfigFilter, "sConfigFilter", "Pliki konfiguracyjne ZK400 (*.ksc)|*.ksc", "ZK400 configuration files (*.ksc)|*.ksc"},
    {sTariffFilter, "sTariffFilter", "Taryfy (*.tfa)|*.tfa", "TOUs (*.tfa)|*.tfa"},
    {sGeneralTab, "sGeneralTab", "Ogólne", "General"},
    {sPreviewTab, "sPreviewTab", "Podgląd ustawień", "Preview"},
    {sConfigFor, "sConfigFor", "Konfiguracja obowiązuje dla:", "Configuration for:"},
    {sConnection, "sConnection", "Połączenie:", "Connection:"},
    {sComPort, "sComPort", "Port COM:", "COM port:"},
    {sDetectComs, "sDetectComs", "Wykrywanie portów COM", "COM autodetection"},
    {sLoadFromFile, "sLoadFromFile", "Odczyt konfiguracji z pliku", "Load from file"},
    {sSaveToFile, "sSaveToFile", "Zapis konfiguracji do pliku", "Save to file"},
    {sReadFromDevice, "sReadFromDevice", "Odczyt konfiguracji z urządzenia", "Read configuration from device"},
    {sWriteToDevice, "sWriteToDevice", "Zapis konfiguracji do urządzenia", "Write configuration to device"},
    {sRelayTab, "sRelayTab", "Przekaźnik %d", "Relay %d"},
    {sRelayCheck, "sRelayCheck", "Przekaźnik %d", "Relay %d"},
    {sModeGroup, "sModeGroup", "Tryb pracy zegara sterującego:", "Mode:"},
    {sModePeriodic, "sModePeriodic", "Cykliczny naprzemienny", "Periodic"},
    {sModeRandom, "sModeRandom", "Losowy", "Random"},
    {sModeDaily, "sModeDaily", "Cykliczny dobowy", "Daily"},
    {sModeWeekly, "sModeWeekly", "Cykliczny tygodniowy", "Weekly"},
    {sModeYearly, "sModeYearly", "Roczny", "Yearly"},
    {sModeTariff, "sModeTariff", "Wg taryfy", "According to TOU"},
    {sModeSun, "sModeSun", "Wg wschodów i zachodów słońca", "According to sunrise/sunset"},
    {sModePulse, "sModePulse", "Impuls sterujący", "Control pulse"},
    {sModeInactive, "sModeInactive", "Nieaktywny", "Disabled"},
    {sPeriodicGroup, "sPeriodicGroup", "Cykliczny naprzemienny:", "Periodic:"},
    {sPeriodOn, "sPeriodOn", "Czas włączenia [min.]:", "Close [min.]:"},
    {sPeriodOff, "sPeriodOff", "Czas wyłączenia [min.]:", "Open [min.]:"},
    {sRandomGroup, "sRandomGroup", "Losowy:", "Random:"},
    {sPeriodOnGroup, "sPeriodOnGroup", "Czas włączenia:", "Close:"},
    {sPeriodOnMin, "sPeriodOnMin", "Minimalny [min.]:", "Min [min.]:"},
    {sPeriodOnMax, "sPeriodOnMax", "Maksymalny [min.]:", "Max [min.]:"},
    {sPeriodOffGroup, "sPeriodOffGroup", "Czas wyłączenia:", "Open:"},
    {sPeriodOffMin, "sPeriodOffMin", "Minimalny [min.]:", "Min [min.]:"},
    {sPeriodOffMax, "sPeriodOffMax", "Maksymalny [min.]:", "Max [min.]:"},
    {sTariffGroup, "sTariffGroup", "Wg taryfy:", "According to TOU:"},
    {sTariffLabel, "sTariffLabel", "Taryfa:", "TOU:"},
    {sTariffEdit, "sTariffEdit", "Edytuj", "Edit"},
    {sZoneNone, "sZoneNone", "Brak", "None"},
    {sClosedInZone, "sClosedInZone", "Zwarty w strefie:", "Close in tariff:"},
    {sOpenInZone, "sOpenInZone", "Rozwarty w strefie:", "Open in tariff:"},
    {sInverted, "sInverted", "Odwrotna logika", "Inverted"},
    {sSunGroup, "sSunGroup", "Wg wschodów i zachodów słońca:", "According to sunrise/sunset:"},
    {sTimeCorrection, "sTimeCorrection", "Korekta czasu:", "Time correction:"},
    {sSunriseCorrect, "sSunriseCorrect", "Wschodu słońca [min.]:", "Sunrise [min.]:"},
    {sSunsetCorrect, "sSunsetCorrect", "Zachodu słońca [min.]:", "Sunset [min.]:"},
    {sLogicGroup, "sLogicGroup", "Włączony:", "Close:"},
    {sLogicNight, "sLogicNight", "W nocy", "Night"},
    {sLogicDay, "sLogicDay", "W dzień", "Day"},
    {sPulseGroup, "sPulseGroup", "Impuls sterujący:", "Control pulse:"},
    {sPulseEveryQuarter, "sPulseEveryQuarter", "Co kwadrans", "Every quarter"},
    {sPulseLevelGroup, "sPulseLevelGroup", "Impuls:", "Pulse:"},
    {sPulseOpen, "sPulseOpen", "Rozwarcie", "Open"},
    {sPulseClose, "sPulseClose", "Zwarcie", "Close"},
    {sPulseMinute, "sPulseMinute", "Minuta impulsu:", "Minute:"},
    {sDayEdit, "sDayEdit", "Edytuj", "Edit"},
    {sSyncGroup, "sSyncGroup", "Synchronizator czasu:", "Synchronization output:"},
    {sSyncMode, "sSyncMode", "Tryb pracy:", "Mode:"},
    {sSyncInactive, "sSyncInactive", "Nieaktywny", "Disabled"},
    {sSyncOnceADay, "sSyncOnceADay", "Raz na dobę", "Once a day"},
    {sSyncIntervals, "sSyncIntervals", "W przedziałach czasu", "Intervals"},
    {sSyncFrame, "sSyncFrame", "Ramka synchronizacji", "Synchronization frame"},
    {sPulseLength, "sPulseLength", "Czas trwania impulsu [ms]:", "Duration [ms]:"},
    {sPolarityGroup, "sPolarityGroup", "Polaryzacja impulsu:", "Polarization:"},
    {sPolarityNegative, "sPolarityNegative", "Negatywny", "Negative"},
    {sPolarityPositive, "sPolarityPositive", "Pozytywny:", "Positive:"},
    {sPulseHour, "sPulseHour", "Godzina impulsu:", "Hour:"},
    {sPulseInterval, "sPulseInterval", "Okres powtarzania [min.]:", "Interval [min.]:"},
    {sDateTimeGroup, "sDateTimeGroup", "Data/czas:", "Date/time:"},
    {sSystemDateTime, "sSystemDateTime", "Systemowa data i czas:", "System date/time:"},
    {sWriteDateTime, "sWriteDateTime", "Programuj", "Set"},
    {sDeviceDateTime, "sDeviceDateTime", "Data i czas urządzenia:", "Device date/time:"},
    {sReadDateTime, "sReadDateTime", "Odczytaj", "Read"},
    {sAutoTimeChange, "sAutoTimeChange", "Obsługa czasu letniego", "Daylight time adjust"},
    {sCalendarSettings, "sCalendarSettings", "Ustawienia kalendarza", "Calendar settings"},
    {sLocaleGroup, "sLocaleGroup", "Ustawienia regionalne:", "Regional settings:"},
    {sProgramLanguage, "sProgramLanguage", "Język/Language:", "Language:"},
    {sDeviceLanguage, "sDeviceLanguage", "Język urządzenia:", "Device language:"},
    {sTimeZone, "sTimeZone", "Strefa czasowa:", "Time zone:"},
    {sHoursUnit, "sHoursUnit", "godz.", "hours"},
    {sMinutesUnit, "sMinutesUnit", "min.", "min."},
    {sLatitude, "sLatitude", "Szerokość geograficzna:", "Latitude:"},
    {sLongitude, "sLongitude", "Długość geograficzna:", "Longitude:"},
    {sDisplayGroup, "sDisplayGroup", "Wyświetlacz:", "Display:"},
    {sDisplayMode, "sDisplayMode", "Tryb pracy:", "Mode:"},
    {sBrightnessNormal, "sBrightnessNormal", "Normalna jasność", "Normal brightness"},
    {sBrightnessLow, "sBrightnessLow", "Obniżona jasność", "Low brightness"},
    {sBrightnessDimming, "sBrightnessDimming", "Obniżanie jasności po czasie", "Dimming after time"},
    {sDimAfter, "sDimAfter", "Obniż jasność po [s]:", "Dim after [s]:"},
    {sVersion, "sVersion", "Wersja:", "Version:"},
    {sDate, "sDate", "Data:", "Date:"},
    {sRelayClosed, "sRelayClosed", "Przekaźnik %d załączony", "Relay %d close"},
    {sRelayPartial, "sRelayPartial", "Przekaźnik %d - kwadrans częściowo zaznaczony", "Relay %d - quarter partially selected"},
    {sReadCaption, "sReadCaption", "Odczyt", "Reading"},
    {sReadProgress, "sReadProgress", "Postęp odczytu konfiguracji:", "Reading progress:"},
    {sWriteCaption, "sWriteCaption", "Zapis", "Programming"},
    {sWriteProgress, "sWriteProgress", "Postęp zapisu konfiguracji:", "Programming progress:"},
    {sReadDTCaption, "sReadDTCaption", "Odczyt daty i czasu", "Reading date/time"},
    {sReadDTProgress, "sReadDTProgress", "Postęp odczytu daty i czasu:", "Reading date/time progress:"},
    {sWriteDTCaption, "sWriteDTCaption", "Zapis daty i czasu", "Programming date/time"},
    {sWriteDTProgress, "sWriteDTProgress", "Postęp zapisu daty i czasu:", "Programming date/time progress:"},
    {sClosingPort, "sClosingPort", "Zamykanie portu...", "Closing port..."},
    {sConnecting, "sConnecting", "Łączenie...", "Connecting..."},
    {sDisconnected, "sDisconnected", "Rozłączony.", "Disconnected."},
    {sDisconnecting, "sDisconnecting", "Rozłączanie...", "Disconnecting..."},
    {sOpeningPort, "sOpeningPort", "Otwieranie portu...", "Opening port..."},
    {sPortOpen, "sPortOpen", "Port otwarty.", "Port open."},
    {sPortClosed, "sPortClosed", "Port zamknięty.", "Port closed."},
    {sReadingInfo, "sReadingInfo", "Odczyt informacji o urządzeniu...", "Reading information about the device..."},
    {sReadingInfoRetry, "sReadingInfoRetry", "Odczyt informacji o urządzeniu próba %d...", "Reading information about the device try %d..."},
    {sReadingConfig, "sReadingConfig", "Odczyt konfiguracji...", "Reading configuration..."},
    {sReadingConfigPacket, "sReadingConfigPacket", "Odczyt konfiguracji %d/%d...", "Reading configuration %d/%d..."},
    {sReadingConfigRetry, "sReadingConfigRetry", "Odczyt konfiguracji %d/%d próba %d...", "Reading configuration %d/%d try %d..."},
    {sWritingConfigPacket, "sWritingConfigPacket", "Zapis konfiguracji %d/%d...", "Programming configuration %d/%d..."},
    {sWritingConfigRetry, "sWritingConfigRetry", "Zapis konfiguracji %d/%d próba %d...", "Programming configuration %d/%d try %d..."},
    {sWriteResponseRetry, "sWriteResponseRetry", "Żądanie ponowienia odpowiedzi na zapis %d/%d próba %d...", "Request for writing response on %d/%d. Try %d...???"},
    {sReadingDT, "sReadingDT", "Odczyt daty i czasu z urządzenia...", "Reading device date/time..."},
    {sReadingDTRetry, "sReadingDTRetry", "Odczyt daty i czasu próba %d...", "Reading device date/time try %d..."},
    {sWritingDT, "sWritingDT", "Programowanie daty i czasu...", "Programming date/time..."},
    {sWritingDTRetry, "sWritingDTRetry", "Programowanie daty i czasu próba %d...", "Programming date/time try %d..."},
    {sReadConfigOk, "sReadConfigOk", "Odczyt konfiguracji z urządzenia zakończony powodzeniem.", "Configuration read successfully."},
    {sWriteConfigOk, "sWriteConfigOk", "Zapis konfiguracji do urządzenia zakończony powodzeniem.", "Configuration written successfully."},
    {sReadDTOk, "sReadDTOk", "Odczyt daty i czasu z urządzenia zakończony powodzeniem.", "Date/time read successfully."},
    {sWriteDTOk, "sWriteDTOk", "Zapis daty i czasu do urządzenia zakończony powodzeniem.", "Date/time written successfully."},
    {sConfirmNewConfig, "sConfirmNewConfig", "Zatwierdź nową konfigurację w urządzeniu.", "Confirm the new configuration on the device."},
    {sErrorCaption, "sErrorCaption", "Błąd", "Error"},
    {sErrorCode, "sErrorCode", "Kod błędu: ", "Error code: "},
    {sConfigLocked, "sConfigLocked", "Konfiguracja zabroniona!", "Configuration locked!"},
    {sUnlockConfig, "sUnlockConfig", "Proszę odblokować możliwość konfiguracji w urządzeniu.", "Unlock editing switch."},
    {sCrcError, "sCrcError", "Błąd CRC!", "CRC error!"},
    {sIncompatibleVersion, "sIncompatibleVersion", "Niezgodna wersja urządzenia!", "Incompatible firmware version!"},
    {sBadConfigSize, "sBadConfigSize", "Nieprawidłowy rozmiar konfiguracji!", "Incorrect configuration size!"},
    {sBadPacketNumber, "sBadPacketNumber", "Niewłaściwy numer pakietu!", "Incorrect packet number!"},
    {sResponseCrcError, "sResponseCrcError", "Niezgodne CRC odpowiedzi!", "Response CRC error!"},
    {sDeviceMemoryError, "sDeviceMemoryError", "Wystąpił błąd wewnętrzny zapisu do pamięci urządzenia!", "An internal memory error occurred!"},
    {sTryAgain, "sTryAgain", "Czy spróbować ponownie?", "Would you like to try again?"},
    {sConnectionLost, "sConnectionLost", "Nie udało się połączyć z urządzeniem lub połączenie zostało utracone!", "Unable to connect to device or connection lost!"},
    {sConnectionError, "sConnectionError", "Błąd połączenia!", "Connection error!"},
    {sNoSuchPort, "sNoSuchPort", "Wybrany port COM nie istnieje!", "COM port does not exist!"},
    {sPortNotSerial, "sPortNotSerial", "%s nie jest portem szeregowym!", "%s is not a serial port!"},
    {sPortBusy, "sPortBusy", "Port %s jest zajęty przez inny program!", "Port %s is in use by another program!"},
    {sPortNoPermission, "sPortNoPermission", "Brak uprawnień do portu %s!", "No permission to use port %s!"},
    {sPortGroupHint, "sPortGroupHint", "Użytkownik musi należeć do grupy %s, właściciela portu (sudo usermod -aG %s $USER, następnie wyloguj się i zaloguj ponownie).", "The user must be a member of the group %s that owns the port (sudo usermod -aG %s $USER, then log out and log in again)."},
    {sReadConfigFailed, "sReadConfigFailed", "Odczyt konfiguracji z urządzenia zakończony niepowodzeniem!", "Reading configuration failure!"},
    {sWriteConfigFailed, "sWriteConfigFailed", "Zapis konfiguracji do urządzenia zakończony niepowodzeniem!", "Writing configuration failure!"},
    {sReadDTFailed, "sReadDTFailed", "Odczyt daty i czasu z urządzenia zakończony niepowodzeniem!", "Reading device date/time failure!"},
    {sWriteDTFailed, "sWriteDTFailed", "Zapis daty i czasu do urządzenia zakończony niepowodzeniem!", "Writing device date/time failure!"},
    {sReadInfoFailed, "sReadInfoFailed", "Odczyt informacji o urządzeniu zakończony niepowodzeniem!", "Reading information about device failure!"},
    {sUnknownDTError, "sUnknownDTError", "Nieznany błąd odczytu daty i czasu z urządzenia!", "Unknown date/time error!"},
    {sBadDTFormat, "sBadDTFormat", "Odebrano nieprawidłowy format daty/czasu z urządzenia!", "Incorrect date/time format!"},
    {sBadDeviceInfo, "sBadDeviceInfo", "Odebrano nieprawidłowe informacje o urządzeniu!", "Received incorrect information about the device!"},
    {sDateOutOfRange, "sDateOutOfRange", "Data poza dopuszczalnym zakresem!", "Data poza dopuszczalnym zakresem!"},
    {sEnterYear, "sEnterYear", "Wprowadź rok z zakresu 2000 - 2099.", "Enter a year between 2000 - 2099."},
    {sConfigLoadFailed, "sConfigLoadFailed", "Nie można wczytać pliku z konfiguracją!", "Unable to load configuration file!"},
    {sConfigSaveFailed, "sConfigSaveFailed", "Nie można zapisać pliku z konfiguracją!", "Unable to save configuration file!"},
    {sTariffLoadFailed, "sTariffLoadFailed", "Nie można wczytać pliku z taryfą!", "Unable to load TOU file!"},
    {sTariffSaveFailed, "sTariffSaveFailed", "Nie można zapisać pliku z taryfą!", "Unable to save TOU file!"},
    {sLatDegreesRange, "sLatDegreesRange", "Ilość stopni szerokości geograficznej poza dopuszczalnym zakresem!", "Number of degrees of latitude out of range!"},
    {sLatMinutesRange, "sLatMinutesRange", "Ilość minut szerokości geograficznej poza dopuszczalnym zakresem!", "Number of minutes of latitude out of range!"},
    {sLonDegreesRange, "sLonDegreesRange", "Ilość stopni długości geograficznej poza dopuszczalnym zakresem!", "Number of degrees of longitude out of range!"},
    {sLonMinutesRange, "sLonMinutesRange", "Ilość minut długości geograficznej poza dopuszczalnym zakresem!", "Number of minutes of longitude out of range!"},
    {sOffMaxNotGreater, "sOffMaxNotGreater", "Maksymalny czas wyłączenia musi być większy od minimalnego czasu wyłączenia!", "Maximum open time must be greater than the minimum open time!"},
    {sOnMaxNotGreater, "sOnMaxNotGreater", "Maksymalny czas włączenia musi być większy od minimalnego czasu włączenia!", "Maximum close time must be greater than the minimum close time!"},
    {sTariffNotDefined, "sTariffNotDefined", "Nie zdefiniowano taryfy!", "Tariff not defined!"},
    {sNoPulsePolarity, "sNoPulsePolarity", "Nie wybrano polaryzacji impulsu!", "Pulse polarity not selected!"},
    {sNoSyncMode, "sNoSyncMode", "Nie wybrano trybu pracy synchronizatora czasu!", "Time sync mode not selected!"},
    {sNoZoneSelected, "sNoZoneSelected", "Nie wybrano sygnalizowanej strefy dla żadnego z przekaźników!", "Tariff for any of the relays not selected !"},
    {sDimmingTimeRange, "sDimmingTimeRange", "Czas po którym nastąpi obniżenie jasności wyświetlacza poza dopuszczalnym zakresem!", "Display dimming time out of range!"},
    {sMonthLabel, "sMonthLabel", "Miesiąc:", "Month:"},
    {sDayLabel, "sDayLabel", "Dzień:", "Day:"},
    {sHolidaysGroup, "sHolidaysGroup", "Święta:", "Holidays:"},
    {sHolidayType, "sHolidayType", "Typ święta:", "Holiday type:"},
    {sHolidayNone, "sHolidayNone", "Brak", "None"},
    {sFixedHoliday, "sFixedHoliday", "Święto stałe", "Fixed holiday"},
    {sMovingHoliday, "sMovingHoliday", "Święto ruchome", "Moving holiday"},
    {sEasterSunday, "sEasterSunday", "Niedziela Wielkanocna", "Easter Sunday"},
    {sEasterMonday, "sEasterMonday", "Poniedziałek Wielkanocny", "Easter Monday"},
    {sCorpusChristi, "sCorpusChristi", "Boże Ciało", "Corpus Christi"},
    {sWhitSunday, "sWhitSunday", "Zielone Świątki", "Whit Sunday"},
    {sDefaults, "sDefaults", "Domyślne", "Default"},
    {sClose, "sClose", "Zamknij", "Close"},
    {sDayEditorCaption, "sDayEditorCaption", "Konfiguracja doby", "Day settings"},
    {sDayGroup, "sDayGroup", "Doba:", "Day:"},
    {sHourGroup, "sHourGroup", "Godzina:", "Hour:"},
    {sDaysGroup, "sDaysGroup", "Doby:", "Days:"},
    {sDayColumn, "sDayColumn", "Doba", "Day"},
    {sDaysPrefix, "sDaysPrefix", "Doby", "Days"},
    {sMonthColumn, "sMonthColumn", "Miesiąc", "Month"},
    {sMonthsGroup, "sMonthsGroup", "Miesiące:", "Months:"},
    {sClear, "sClear", "Wyczyść", "Clear"},
    {sCopy, "sCopy", "Kopiuj", "Copy"},
    {sPaste, "sPaste", "Wklej", "Paste"},
    {sLegend, "sLegend", "Legenda:", "Legend:"},
    {sHintCtrlLeft, "sHintCtrlLeft", "Ctrl + lewy klawisz myszy - zaznaczanie", "Ctrl + left mouse button - select"},
    {sHintCtrlRight, "sHintCtrlRight", "Ctrl + prawy klawisz myszy - odznaczanie", "Ctrl + rigft mouse button - unselect"},
    {sHintShiftLeft, "sHintShiftLeft", "Shift + lewy klawisz myszy - zaznaczanie zakresów", "Shift + left mouse button - range select"},
    {sHintShiftRight, "sHintShiftRight", "Shift + prawy klawisz myszy - odznaczanie zakresów", "Shift + rigft mouse button - range unselect"},
    {sRelayNotInMode, "sRelayNotInMode", "Przekaźnik %d nie pracuje w tym trybie", "Relay %d does not work in this mode"},
    {sMonday, "sMonday", "Poniedziałek", "Monday"},
    {sTuesday, "sTuesday", "Wtorek", "Tuesday"},
    {sWednesday, "sWednesday", "Środa", "Wednesday"},
    {sThursday, "sThursday", "Czwartek", "Thursday"},
    {sFriday, "sFriday", "Piątek", "Friday"},
    {sSaturday, "sSaturday", "Sobota", "Saturday"},
    {sSunday, "sSunday", "Niedziela", "Sunday"},
    {sHoliday, "sHoliday", "Święto", "Holiday"},
    {sJanuary, "sJanuary", "Styczeń", "January"},
    {sFebruary, "sFebruary", "Luty", "February"},
    {sMarch, "sMarch", "Marzec", "March"},
    {sApril, "sApril", "Kwiecień", "April"},
    {sMay, "sMay", "Maj", "May"},
    {sJune, "sJune", "Czerwiec", "June"},
    {sJuly, "sJuly", "Lipiec", "July"},
    {sAugust, "sAugust", "Sierpień", "August"},
    {sSeptember, "sSeptember", "Wrzesień", "September"},
    {sOctober, "sOctober", "Październik", "October"},
    {sNovember, "sNovember", "Listopad", "November"},
    {sDecember, "sDecember", "Grudzień", "December"},
    {sTariffCaption, "sTariffCaption", "Taryfa", "TOU"},
    {sTable, "sTable", "Tabela", "Table"},
    {sMonthHour, "sMonthHour", "Miesiąc / Godz.", "Month / Hour"},
    {sTableAppliesIn, "sTableAppliesIn", "Tabela %d obowiązuje w:", "Table %d applies for:"},
    {sWorkingDays, "sWorkingDays", "Dni robocze", "Working days"},
    {sSaturdays, "sSaturdays", "Soboty", "Saturdays"},
    {sSundays, "sSundays", "Niedziele", "Sundays"},
    {sHolidays, "sHolidays", "Święta", "Holidays"},
    {sWorkingShort, "sWorkingShort", "Robocze", "Working"},
    {sTableAppliesOnDays, "sTableAppliesOnDays", "Tabela %d obowiązuje w dni:", "Table %d applies for:"},
    {sTariffId, "sTariffId", "Identyfikator taryfy:", "TOU id:"},
    {sLoad, "sLoad", "Wczytaj", "Load"},
    {sSave, "sSave", "Zapisz", "Save"},
    {sCancel, "sCancel", "Anuluj", "Cancel"},
    {sZoneItem, "sZoneItem", "%s - Strefa %d", "%s - Tariff %d"},
}};

// Indexed directly by TextId, with kTextCount slots. A slot with no row in kTexts and no derived
// value stays empty. Every slot stays empty until the first successful LoadLanguage.
std::array<std::string, kTextCount> g_entries;
// Starts at 0 and changes only when LoadLanguage accepts an index.
int g_currentLanguage = 0;

}  // namespace

// Any index other than kPolish or kEnglish returns at once. The texts and the current language
// then stay exactly as they were, including the empty state before any load.
void LoadLanguage(int index) {
    if (index != kPolish && index != kEnglish) return;
    // Each row overwrites its id's slot, converting the literal to std::string. If two rows shared
    // an id, the later row would win. Every id in the table must be below kTextCount, because
    // g_entries is indexed here without a check.
    for (const TTextEntry& entry : kTexts) g_entries[entry.id] = index == kPolish ? entry.polish : entry.english;
    // This must run after the loop so it picks up the just-loaded language. For example, in
    // English "Moving holiday" becomes "Moving holiday:", and in Polish "Święto ruchome" becomes
    // "Święto ruchome:".
    g_entries[sMovingHolidayLabel] = g_entries[sMovingHoliday] + ":";
    // The language index is recorded only after every text has been replaced.
    g_currentLanguage = index;
}

// Returns the index of the last accepted LoadLanguage call, or 0 if none has been accepted.
int CurrentLanguage() { return g_currentLanguage; }

// Returns a reference into g_entries, so the text seen through it follows later language changes.
// An id outside 0..kTextCount-1 gets the shared empty static string instead of reading past the
// array.
const std::string& Text(TextId id) {
    static const std::string empty;
    return id >= 0 && id < kTextCount ? g_entries[id] : empty;
}

// sMovingHolidayLabel is tested first because it has no row in kTexts to scan. Other ids are found
// by scanning the rows in order, and an unknown id gives an empty view. The returned views point
// at string literals, so they outlive any language change.
std::string_view TextName(TextId id) {
    if (id == sMovingHolidayLabel) return "sMovingHolidayLabel";
    for (const TTextEntry& entry : kTexts) {
        if (entry.id == id) return entry.name;
    }
    return {};
}

// Walks the pattern once and copies each character, except that %d or %s is replaced by the next
// argument. Both specifiers take the argument text as given, with no conversion. Once the
// arguments run out, further specifiers are copied literally; extra arguments are ignored. Any
// other % sequence, and a trailing %, is copied unchanged. For example, "Relay %d" with {"3"}
// gives "Relay 3", and "Reading configuration %d/%d..." with {"2"} gives "Reading configuration
// 2/%d...".
std::string FormatText(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string result;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The i + 1 bound keeps a % in the last position from reading past the pattern. The next
        // check stops replacement once every argument has been used.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 'd' || pattern[i + 1] == 's') &&
            next != args.end()) {
            result += *next++;
            // Skips the specifier letter as well, since the loop's ++i only steps past the '%'.
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

// Fills the first specifier of a stored text with one number. For example, sRelayTab in English
// with 2 gives "Relay 2". Any later specifiers in the pattern stay literal, as FormatText leaves
// them when arguments run out.
std::string FormatText(TextId id, int number) { return FormatText(Text(id), {std::to_string(number)}); }

}  // namespace velor
