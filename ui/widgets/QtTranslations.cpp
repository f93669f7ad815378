#include "ui/widgets/QtTranslations.h"

#include <QCoreApplication>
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
        loaded = translator->load(QStringLiteral("qt_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (language == kPolish && loaded)
        QCoreApplication::installTranslator(translator);
    else
        QCoreApplication::removeTranslator(translator);
}

}  // namespace velor
