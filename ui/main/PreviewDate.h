// The dates the preview and overview pages compute for: a day as the model counts it,
// and the rule for a date field set outside the years a preview covers.
#pragma once

#include <QDate>

#include "core/DateTime.h"

class QWidget;

namespace velor {

TDateTime ToDateTime(const QDate& date);

// A date no preview covers is refused with a message over `parent`; true when refused.
// The field then goes back to PreviewFallbackDate().
bool RefusePreviewDate(QWidget* parent, const QDate& date);
QDate PreviewFallbackDate();

}  // namespace velor
