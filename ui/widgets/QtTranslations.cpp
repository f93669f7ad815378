#include "ui/widgets/QtTranslations.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "i18n/Languages.h"

namespace velor {
namespace {

// The pop-up is a window of its own: made, it would take the default locale rather
// than the field's. Each window the field makes takes the field's locale as it comes.
class TPopupLocale : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
                static_cast<QWidget*>(child)->setLocale(static_cast<QWidget*>(watched)->locale());
        }
        return false;
    }
};

}  // namespace

void UseQtTranslations(int language) {
    // Owned by the application, so gone with it.
    static QPointer<QTranslator> translator;
    static bool loaded = false;
    if (!translator) {
        translator = new QTranslator(QCoreApplication::instance());
        // qtbase alone: the qt_ catalogue loads only with every module's file beside it.
        loaded =
            translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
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
    // The calendar pop-up is made when first opened rather than here: making it looks
    // up its arrow icons, which takes longer than building the rest of a page.
    if (!edit.property("velorPopupLocale").toBool()) {
        edit.setProperty("velorPopupLocale", true);
        edit.installEventFilter(new TPopupLocale(&edit));
    }
    for (QWidget* child : edit.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow()) child->setLocale(locale);
}

}  // namespace velor
