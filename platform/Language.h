// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

class SettingsStore;

// The interface language. The texts in the code are Russian; English comes
// from the program's translation. The player's choice is kept in the settings
// ("Language": "ru" or "en"); without one an English system gets English and
// every other (or none) Russian.
namespace Language {

enum class TLanguage { Russian, English };

TLanguage FromSystem(const QLocale& system = QLocale::system());
// The stored choice, else the system's.
TLanguage Chosen(const SettingsStore& store, const QLocale& system = QLocale::system());
QString Code(TLanguage language);                       // "ru", "en": the stored value
std::optional<TLanguage> FromCode(const QString& code); // nullopt for anything else

// Puts the program's texts and the toolkit's own (buttons, file dialogs) into
// `language`; every open window then gets QEvent::LanguageChange. Needs the
// application object.
void Apply(TLanguage language);
TLanguage Current(); // the one applied last; Russian before any

} // namespace Language
