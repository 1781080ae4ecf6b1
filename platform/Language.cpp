// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "SettingsStore.h"

namespace Language {
namespace {

TLanguage g_current = TLanguage::Russian;

// Both translators belong to the application, so they live as long as it does.
QTranslator* Translator(QPointer<QTranslator>& slot)
{
    if (!slot)
        slot = new QTranslator(QCoreApplication::instance());
    return slot;
}

} // namespace

TLanguage FromSystem(const QLocale& system)
{
    return system.language() == QLocale::English ? TLanguage::English : TLanguage::Russian;
}

TLanguage Chosen(const SettingsStore& store, const QLocale& system)
{
    return FromCode(store.Language()).value_or(FromSystem(system));
}

QString Code(TLanguage language)
{
    return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::optional<TLanguage> FromCode(const QString& code)
{
    if (code == QLatin1String("ru"))
        return TLanguage::Russian;
    if (code == QLatin1String("en"))
        return TLanguage::English;
    return std::nullopt;
}

void Apply(TLanguage language)
{
    static QPointer<QTranslator> program;
    static QPointer<QTranslator> toolkit;
    QCoreApplication::removeTranslator(Translator(program));
    QCoreApplication::removeTranslator(Translator(toolkit));
    g_current = language;

    // Russian needs the program's file only for its plural forms.
    if (Translator(program)->load(QStringLiteral(":/i18n/shtormal_") + Code(language)))
        QCoreApplication::installTranslator(program);
    // Qt's own texts are English already; Russian ones exist when the
    // translation package is installed, and without it they stay English.
    if (language == TLanguage::Russian &&
        Translator(toolkit)->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
}

TLanguage Current()
{
    return g_current;
}

} // namespace Language
