// The tariff file "*.tfa": the 1158-byte TTariff record byte for byte, with no
// header and no checksum.
#pragma once

#include <string>

#include "core/Common.h"
#include "i18n/Languages.h"

namespace velor {

constexpr size_t kTariffFileSize = sizeof(TTariff);

struct TTariffFileResult {
    bool Ok = false;
    TextId Error = sTariffLoadFailed;  // the message to show when not Ok
};

// Reads the first 1158 bytes of `path` into `tariff`; a longer file is accepted,
// the rest ignored. A shorter or unreadable file fails with sTariffLoadFailed and
// leaves `tariff` untouched.
TTariffFileResult LoadTariffFile(const std::string& path, TTariff& tariff);

// Writes `tariff` as one 1158-byte file, replacing `path` atomically (temporary
// file, flushed, renamed); a failure (sTariffSaveFailed) leaves an existing file as it was.
TTariffFileResult SaveTariffFile(const std::string& path, const TTariff& tariff);

}  // namespace velor
