#include "platform/langue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace irokan::platform {

namespace {

// Where the build puts the compiled translations, among the program's
// resources.
const QString DossierTraductions = QStringLiteral(":/i18n");
const QString PrefixeTraduction = QStringLiteral("irokan_");

QString FichierTraduction(const QString& code)
{
    return DossierTraductions + QLatin1Char('/') + PrefixeTraduction + code + QStringLiteral(".qm");
}

// "en_US.UTF-8@euro" gives "en_US"; "C.UTF-8" gives "C".
QString CodeLocale(const QString& locale)
{
    QString code = locale.trimmed();
    for (QChar fin : {QLatin1Char('.'), QLatin1Char('@')})
        code = code.section(fin, 0, 0);
    return code;
}

// What a translator holds for as long as it is installed.
struct Installees
{
    QString code = LangueSource;
    std::unique_ptr<QTranslator> programme;
    std::unique_ptr<QTranslator> qt;
};

Installees& installees()
{
    static Installees i;
    return i;
}

} // namespace

QStringList LanguesDisponibles()
{
    QStringList codes;
    const QStringList fichiers =
        QDir(DossierTraductions)
            .entryList({PrefixeTraduction + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& f : fichiers) {
        const QString code = QFileInfo(f).completeBaseName().mid(PrefixeTraduction.size());
        // French has a file of its own too, for its plural forms.
        if (code != LangueSource) codes << code;
    }
    return QStringList{LangueSource} + codes;
}

QString NomLangue(const QString& code)
{
    //: The name of the language of this translation, in that language, with
    //: its menu shortcut: the language menu shows every language so.
    static const char* const Nom = QT_TRANSLATE_NOOP("Langue", "&Français");
    if (code == LangueSource) return QString::fromUtf8(Nom);
    QTranslator t;
    if (t.load(FichierTraduction(code))) {
        const QString nom = t.translate("Langue", Nom);
        if (!nom.isEmpty()) return nom;
    }
    return code;
}

VariablesLangue VariablesLangue::DuSysteme()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

QString ResoudreLangue(const VariablesLangue& v, const QStringList& disponibles)
{
    QStringList demandees = v.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The locale of messages: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const QString& locale : {v.lcAll, v.lcMessages, v.lang}) {
        if (locale.trimmed().isEmpty()) continue;
        demandees << locale;
        break;
    }
    bool uneDemande = false;
    for (const QString& demandee : demandees) {
        const QString code = CodeLocale(demandee);
        // The C locale asks for no language at all.
        if (code.isEmpty() || code == QLatin1String("C") || code == QLatin1String("POSIX"))
            continue;
        uneDemande = true;
        if (disponibles.contains(code)) return code;
        const QString langue = code.section(QLatin1Char('_'), 0, 0);
        if (disponibles.contains(langue)) return langue;
    }
    if (!uneDemande) return LangueSource;
    return QStringLiteral("en");
}

QString LangueChoisie(const QString& choix)
{
    const QStringList disponibles = LanguesDisponibles();
    if (!choix.isEmpty() && disponibles.contains(choix)) return choix;
    return ResoudreLangue(VariablesLangue::DuSysteme(), disponibles);
}

QLocale LocaleDeLangue(const QString& code, const QLocale& systeme)
{
    const QLocale langue(code);
    if (systeme.language() == langue.language()) return systeme;
    return langue;
}

void InstallerLangue(const QString& code)
{
    QLocale::setDefault(LocaleDeLangue(code, QLocale::system()));
    Installees& i = installees();
    // Removed first, so that Qt sends one change for the new set; installing
    // sends one per translator.
    for (auto* t : {i.programme.get(), i.qt.get()})
        if (t) QCoreApplication::removeTranslator(t);
    i.programme.reset();
    i.qt.reset();
    i.code = code;

    auto programme = std::make_unique<QTranslator>();
    if (programme->load(FichierTraduction(code))) {
        QCoreApplication::installTranslator(programme.get());
        i.programme = std::move(programme);
    }
    // Qt's own dialogs and buttons (the file dialog, "OK", "Cancel"), from
    // the translations Qt is installed with.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + code,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        i.qt = std::move(qt);
    }
}

QString LangueInstallee()
{
    return installees().code;
}

QString FichierAide(const QString& code, const QStringList& dossiers)
{
    const auto existe = [&dossiers](const QString& nom) {
        for (const QString& d : dossiers)
            if (QFileInfo(QDir(d).filePath(nom)).isFile()) return true;
        return false;
    };
    const QString francais = QStringLiteral("Irokan.hlp");
    if (code == LangueSource) return francais;
    for (const QString& c : {code, code.section(QLatin1Char('_'), 0, 0), QStringLiteral("en")}) {
        const QString nom = QStringLiteral("Irokan_%1.hlp").arg(c);
        if (existe(nom)) return nom;
    }
    return francais;
}

} // namespace irokan::platform
