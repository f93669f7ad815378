/*
 * Turns a TPortFailure into the lines shown after "Connection error!". A translated template is
 * chosen by the failure's kind, with the port name and the system's own description as the
 * fallback.
 */
#include "link/PortFailure.h"

#include "i18n/Languages.h"

namespace velor {

std::string PortFailureText(const TPortFailure& failure) {
    switch (failure.Kind) {
        case TPortFailureKind::NotSerialPort: return FormatText(Text(sPortNotSerial), {failure.Port});
        case TPortFailureKind::Busy: return FormatText(Text(sPortBusy), {failure.Port});
        case TPortFailureKind::NoPermission: {
            std::string text = FormatText(Text(sPortNoPermission), {failure.Port});
            // Only a NoPermission failure with a known group gets the second line, and the group
            // name fills both placeholders of the hint.
            if (!failure.Group.empty())
                text += "\n" + FormatText(Text(sPortGroupHint), {failure.Group, failure.Group});
            return text;
        }
        case TPortFailureKind::Other: break;
    }
    if (failure.SystemText.empty()) return {};
    return failure.Port + ": " + failure.SystemText;
}

}  // namespace velor
