// Keyboard mnemonics ("&") added to texts that must stay as the text table has
// them, choosing letters not yet taken by other controls of the same view.
#pragma once

#include <QString>

namespace velor {

// `text` with a '&' before its first free letter, word starts preferred ('&'
// already in the text is doubled); `taken` holds the letters in use, lower
// case, and gains the one chosen. Without a free letter the text gets none.
QString WithMnemonic(const QString& text, QString& taken);

}  // namespace velor
