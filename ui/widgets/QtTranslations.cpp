#include "ui/widgets/QtTranslations.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "i18n/Languages.h"

namespace velor {

void UseQtTranslations(int language) {
    // Owned by the application, so gone with it.
    static QPointer<QTranslator> translator;
    static bool loaded = false;
    if (!translator) {
        translator = new QTranslator(QCoreApplication::instance());
        loaded =
            translator->load(QStringLiteral("qt_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (language == kPolish && loaded)
        QCoreApplication::installTranslator(translator);
    else
        QCoreApplication::removeTranslator(translator);
}

QLocale InterfaceLocale(int language) {
    const QLocale::Language wanted = language == kEnglish ? QLocale::English : QLocale::Polish;
    const QLocale system = QLocale::system();
    return system.language() == wanted ? system : QLocale(wanted);
}

void UseDateLocale(QDateEdit& edit, const QLocale& locale) {
    edit.setLocale(locale);
    edit.setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
    // The pop-up is a window of its own and takes no locale from the field.
    if (QCalendarWidget* calendar = edit.calendarWidget()) calendar->setLocale(locale);
}

}  // namespace velor
