// Qt's own texts (standard buttons, file dialogs, the overwrite question) in the
// interface language.
#pragma once

namespace velor {

// Installs Qt's translations for kPolish, removes them for kEnglish. Without the
// translation files Qt's texts stay English.
void UseQtTranslations(int language);

}  // namespace velor
