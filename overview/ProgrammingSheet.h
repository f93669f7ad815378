// The programming sheet: A4 pages with a header (program, device, file, date
// printed), the settings as readable text, the year of every predictable relay and
// the week of a picked date. The same pages go to a printer or into a PDF.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/Common.h"

class QPagedPaintDevice;

namespace velor {

struct TSheetContent {
    const TSettings* Settings = nullptr;
    TDeviceInfo Device;      // name and firmware version
    QString Program;         // "Velor v. 01.04.1"
    QString FileName;        // empty: not saved to a file
    QDate Week;              // a date of the week drawn; its year is drawn for the relays
    QDateTime Printed;
};

// Draws the sheet onto `device` (its page size set to A4); the number of pages drawn.
int PaintProgrammingSheet(QPagedPaintDevice& device, const TSheetContent& content);

// The sheet as a PDF file, written to a temporary file and renamed. False with the
// system's reason in `error` when it cannot be written.
bool WriteSheetPdf(const QString& path, const TSheetContent& content, QString* error);

}  // namespace velor
