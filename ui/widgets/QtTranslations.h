// Qt's own texts (standard buttons, file dialogs, the overwrite question) in the
// interface language.
#pragma once

#include <QLocale>

class QDateEdit;

namespace velor {

// Installs Qt's translations for kPolish, removes them for kEnglish. Without the
// translation files Qt's texts stay English.
void UseQtTranslations(int language);

// Dates in the interface language: the user's own conventions when the system
// speaks that language, the language's usual ones otherwise.
QLocale InterfaceLocale(int language);
// A date field and its calendar pop-up in `locale`'s short date, month and day names.
void UseDateLocale(QDateEdit& edit, const QLocale& locale);

}  // namespace velor
