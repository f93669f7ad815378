// The programming sheet an installer hands over: A4 pages, the first with the site,
// customer, installer and date, what each relay does in words, the tariff tables the
// relays follow, the holidays of the year and the sun at the device's place; then a
// legend, the year of every predictable relay and the week of a picked date, drawn as
// shapes. The same pages go to a printer or into a PDF.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "app/SheetDetails.h"
#include "core/Common.h"
#include "schedule/SheetWords.h"

class QPagedPaintDevice;

namespace velor {

struct TSheetContent {
    const TSettings* Settings = nullptr;
    TDeviceInfo Device;  // name and firmware version
    QString Program;     // "Velor v. 01.04.1"
    QString FileName;    // empty: not saved to a file
    QDate Week;          // a date of the week drawn; its year is the sheet's year
    QDateTime Printed;
    TSheetDetails Details;  // empty fields are left out
};

// Draws the sheet onto `device` (its page size set to A4); the number of pages drawn.
int PaintProgrammingSheet(QPagedPaintDevice& device, const TSheetContent& content);

// The sheet as a PDF file, written to a temporary file and renamed. False with the
// system's reason in `error` when it cannot be written.
bool WriteSheetPdf(const QString& path, const TSheetContent& content, QString* error);

}  // namespace velor
