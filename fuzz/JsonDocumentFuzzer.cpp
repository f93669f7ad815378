// JSON configuration documents: any text is either refused with a problem or
// gives a file of its firmware's size, and that file's own document gives the
// same bytes back.
#include <QByteArray>
#include <QJsonDocument>
#include <cstdint>
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "cli/JsonDocument.h"
#include "i18n/Languages.h"

using namespace velor;
using namespace velor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = (LoadLanguage(kEnglish), true);
    (void)loaded;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!document.isObject()) return 0;
    const cli::TDocumentImport imported = cli::ConfigFromDocument(document.object());
    if (!imported.Problem.empty()) {
        FUZZ_CHECK(imported.Bytes.empty());
        return 0;
    }
    FUZZ_CHECK(imported.Bytes.size() == ImageSize(imported.Version));

    auto image = std::make_unique<TDeviceSettings>();
    std::memset(image.get(), 0, sizeof(TDeviceSettings));
    std::memcpy(ImageBytes(*image, imported.Version).data(), imported.Bytes.data(), imported.Bytes.size());
    const QByteArray text = cli::DocumentText(cli::ConfigToDocument(*image, imported.Version));
    const cli::TDocumentImport again = cli::ConfigFromDocument(QJsonDocument::fromJson(text).object());
    FUZZ_CHECK(again.Problem.empty());
    FUZZ_CHECK(again.Bytes == imported.Bytes);
    return 0;
}
