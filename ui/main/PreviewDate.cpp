/*
 * Turns a picked QDate into the model's TDateTime, and refuses a date that IsPreviewDateInRange
 * rejects by showing an error box over the given parent.
 */
#include "ui/main/PreviewDate.h"

#include "schedule/Preview.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {

TDateTime ToDateTime(const QDate& date) {
    return EncodeDate(date.year(), date.month(), date.day());
}

bool RefusePreviewDate(QWidget* parent, const QDate& date) {
    if (IsPreviewDateInRange(ToDateTime(date))) return false;
    Dialogs().Message(parent, Tx(sErrorCaption), Tx(sDateOutOfRange) + u'\n' + Tx(sEnterYear),
                      MessageIcon::Error);
    return true;
}

QDate PreviewFallbackDate() {
    return {2000, 1, 1};
}

}  // namespace velor
