// The Polish 8-bit character set of the tariff identifier.
#pragma once

#include <string>
#include <string_view>

namespace velor {

// Windows-1250 to and from UTF-8. A character the set lacks becomes '?'; malformed
// UTF-8 does too.
std::string Cp1250ToUtf8(std::string_view bytes);
std::string Utf8ToCp1250(std::string_view text);

}  // namespace velor
