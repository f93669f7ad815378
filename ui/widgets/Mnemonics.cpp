/*
 * Marks a mnemonic letter in a text. It prefers the first free letter that starts a word and
 * otherwise takes any free letter. For example, "Save all" with taken "s" gives "Save &all" and
 * taken becomes "sa".
 */
#include "ui/widgets/Mnemonics.h"

namespace velor {

QString WithMnemonic(const QString& text, QString& taken) {
    // The check is made in lower case, so 'S' and 's' count as the same letter.
    auto isFree = [&](qsizetype i) { return text[i].isLetter() && !taken.contains(text[i].toLower()); };
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < text.size() && chosen < 0; ++i)
        if ((i == 0 || text[i - 1].isSpace()) && isFree(i)) chosen = i;
    for (qsizetype i = 0; i < text.size() && chosen < 0; ++i)
        if (isFree(i)) chosen = i;
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == chosen) result += QLatin1Char('&');
        // An existing '&' is doubled so that it shows literally and does not become a mnemonic.
        if (text[i] == QLatin1Char('&')) result += QLatin1Char('&');
        result += text[i];
    }
    if (chosen >= 0) taken += text[chosen].toLower();
    return result;
}

}  // namespace velor
