// The language the program speaks: French, the language its texts are
// written in, and every translation built into it (translations/irokan_*.ts,
// compiled into the program as resources). Which one the user's system asks
// for, the name of each in itself, the translators of the program and of Qt
// installed in the running application, and the help file of each.
// A language is known by its code, the part of its file name after
// "irokan_": "en", "de", "pt_BR"...
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace irokan::platform {

// French, the source language: the one shown when the system asks for nothing.
inline const QString LangueSource = QStringLiteral("fr");

// French first, then every translation built in, by code.
QStringList LanguesDisponibles();

// The language's name in itself, with its menu shortcut: "&Français",
// "&English". Each translation gives its own name.
QString NomLangue(const QString& code);

// The variables that say which languages the user reads, as the C library
// reads them for messages.
struct VariablesLangue
{
    QString language;   // LANGUAGE: a list, "de:en"
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG

    static VariablesLangue DuSysteme();
};

// The language to speak for these variables: the languages in LANGUAGE in
// their order, then the locale of messages (LC_ALL, else LC_MESSAGES, else
// LANG); the first one of `disponibles` wins, a country-specific translation
// ("pt_BR") before the language's ("pt"). French when nothing is asked (no
// variable, or only the C or POSIX locale); English when languages are
// asked but none is available.
QString ResoudreLangue(const VariablesLangue& variables, const QStringList& disponibles);

// The language to speak for a kept choice: the choice itself when it is an
// available language, else the system's.
QString LangueChoisie(const QString& choix);

// How dates and numbers are written in language `code`: as the session
// writes them when it speaks that language ("fr" under fr_CA keeps Canada's
// dates), else as that language's main country does.
QLocale LocaleDeLangue(const QString& code, const QLocale& systeme);

// Installs the program's and Qt's translations of `code` in the running
// application, in place of those installed before; Qt then tells every
// widget that the language changed. The default locale (QLocale()) becomes
// that of the language, so that the date follows the language chosen rather
// than the session's. Needs an application object.
void InstallerLangue(const QString& code);

// The language installed last, French before any.
QString LangueInstallee();

// The help file of a language: "Irokan.hlp" for French, "Irokan_en.hlp" for
// English... A language without a help file of its own gets the English
// one, or the French one when there is no English.
QString FichierAide(const QString& code, const QStringList& dossiers);

} // namespace irokan::platform
