// The answer parsers and the identification parser on arbitrary bytes: every
// view they return lies inside the frame, and an answer built by the codec
// parses back with a good checksum.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "link/Frame.h"

using namespace velor;

namespace {

// An empty view passes whatever its pointer holds, so a field a parser left empty never fails; a
// non-empty one must start and end within the frame's bytes.
bool Inside(std::string_view part, std::string_view frame) {
    return part.empty() ||
           (part.data() >= frame.data() && part.data() + part.size() <= frame.data() + frame.size());
}

// The rules tie the cutters together: AnswerLength never claims more than the buffer holds, a
// nonzero length needs a known kind at offset 0, and FindAnswerHead gives a position exactly when
// it gives a kind, the kind found again at that position.
void CheckCut(std::string_view buffer) {
    const size_t length = AnswerLength(buffer);
    FUZZ_CHECK(length <= buffer.size());
    FUZZ_CHECK(length == 0 || AnswerKindAt(buffer) != akNone);
    TAnswerKind kind = akNone;
    const size_t head = FindAnswerHead(buffer, 0, &kind);
    FUZZ_CHECK((head == kNotFound) == (kind == akNone));
    if (head != kNotFound) FUZZ_CHECK(AnswerKindAt(buffer, head) == kind);
}

void CheckParsers(std::string_view frame) {
    const TRIDAnswer rid = ParseRIDAnswer(frame);
    FUZZ_CHECK(Inside(rid.Text, frame) && Inside(rid.Received, frame));
    const TRCFAnswer rcf = ParseRCFAnswer(frame);
    FUZZ_CHECK(Inside(rcf.DataHex, frame) && Inside(rcf.Received, frame));
    // A good checksum on a configuration answer is taken to mean its data field is well-formed
    // hex.
    if (rcf.CrcOk) FUZZ_CHECK(HexToBytes(rcf.DataHex).has_value());
    const TWCFAnswer wcf = ParseWCFAnswer(frame);
    FUZZ_CHECK(Inside(wcf.Status, frame) && Inside(wcf.Received, frame));
    const TWDTAnswer wdt = ParseWDTAnswer(frame);
    FUZZ_CHECK(Inside(wdt.Status, frame) && Inside(wdt.Received, frame));
    const TRDTAnswer rdt = ParseRDTAnswer(frame);
    FUZZ_CHECK(Inside(rdt.Received, frame));
    const TEDTAnswer edt = ParseEDTAnswer(frame);
    FUZZ_CHECK(Inside(edt.Code, frame) && Inside(edt.Received, frame));
    // The identification is only parsed from text whose checksum matched, and then its name may
    // not exceed kDeviceNameLength.
    if (rid.CrcOk) {
        if (const auto info = ParseIdentification(rid.Text))
            FUZZ_CHECK(info->Name.size() <= kDeviceNameLength);
    }
}

// Content without EOT comes back whole from an answer the codec builds.
void CheckBuiltAnswer(std::string_view content) {
    // An EOT inside the content would end the body early, so such content cannot come back whole
    // and is skipped.
    if (content.find(EOT) != std::string_view::npos) return;
    const Bytes frame = BuildAnswer("RID", content);
    FUZZ_CHECK(AnswerLength(frame) == frame.size());
    const TRIDAnswer answer = ParseRIDAnswer(frame);
    FUZZ_CHECK(answer.CrcOk && answer.Text == content);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckCut(bytes);
    CheckParsers(bytes);
    // When a complete answer starts the input, the parsers run again on that cut alone, so their
    // views are checked against the shorter frame too.
    if (const size_t length = AnswerLength(bytes)) CheckParsers(bytes.substr(0, length));
    ParseIdentification(bytes);
    // Decoding and encoding again must give an even count of digits: 6 input bytes give 6 back,
    // and if 7 are accepted, 6 come back.
    if (const auto decoded = HexToBytes(bytes)) FUZZ_CHECK(BytesToHex(*decoded).size() == size / 2 * 2);
    // At most the first 8 bytes reach ParseHex; its result is dropped and only the sanitizers
    // watch it.
    ParseHex(bytes.substr(0, 8));
    CheckBuiltAnswer(bytes);
    return 0;
}
