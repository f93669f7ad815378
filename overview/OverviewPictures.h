// The overview's pictures, drawn from a timeline: the week of seven days, one relay's
// year as a heat map, and a relay's strip of days. Texts in the loaded language.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "core/CalendarRules.h"
#include "schedule/Timeline.h"

class QPainter;

namespace velor {

QColor RelayColor(int relay);
QColor RelayPartialColor(int relay);
// The marks of holidays and of the days the clock changes, and the hatching of a lane
// that cannot be foreseen: the sheet's legend shows them.
QColor HolidayMarkColor();
QColor TimeChangeMarkColor();
void PaintNotPredictable(QPainter& painter, const QRect& area);

// The pictures onto any painter (a PDF gets them as shapes), in the pictures' pixels
// from the painter's origin.
void PaintWeekPicture(QPainter& painter, const std::vector<TTimelineDay>& week, const THolidays& holidays);
// `withTitle` false leaves the title band empty, for a page that writes its own.
void PaintYearPicture(QPainter& painter, const std::vector<TTimelineDay>& year, int relay, uint8_t mode,
                      bool withTitle = true);

// `week`: the seven days from a Monday (fewer at the end of the range).
QImage RenderWeekPicture(const std::vector<TTimelineDay>& week, const THolidays& holidays);
// `year`: every day of one year; `mode` names the relay's mode in the title.
QImage RenderYearPicture(const std::vector<TTimelineDay>& year, int relay, uint8_t mode);
// A picture of `size` pixels drawn by `paint` `scale` times larger, on the pictures' background.
QImage RenderPictureScaled(const QSize& size, double scale, const std::function<void(QPainter&)>& paint);
// A relay that cannot be drawn: its number, its mode and why.
QImage RenderRelayNotice(int relay, uint8_t mode, int width);
// `days` from the first, one relay.
QImage RenderRelayStrip(const std::vector<TTimelineDay>& days, int relay, uint8_t mode);

// "Przekaźnik 1: Roczny - rok 2019", the title drawn above the year's rows.
QString YearPictureTitle(int relay, uint8_t mode, int year);
// "Przekaźnik 2: Losowy - przebieg nie do przewidzenia", "Przekaźnik 3: nieaktywny".
QString RelayNoticeText(int relay, uint8_t mode);
// The date as the pictures write it, "15.07.2019".
QString OverviewDateText(TDateTime date);
// The tooltip of a point: the date and time, then each relay's state.
QString OverviewPointText(const TTimelineDay& day, int minute, const std::array<uint8_t, kRelayCount>& modes);

}  // namespace velor
