#include "platform/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace irokan::platform {

Preferences::Preferences(QString fichier) : fichier_(std::move(fichier)) {}

QString Preferences::CheminParDefaut()
{
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dossier.isEmpty()) return QString();
    return QDir(dossier).filePath(QStringLiteral("irokan/irokan.conf"));
}

bool Preferences::Lire(const char* cle, QString* valeur) const
{
    // A directory or a special file in its place would make QSettings block
    // or read garbage.
    if (fichier_.isEmpty() || !QFileInfo(fichier_).isFile()) return false;
    // Opened afresh each time: another copy of the program may have written
    // since, and nothing stays open between two reads.
    const QSettings s(fichier_, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return false;
    const QVariant v = s.value(QLatin1String(cle));
    // A list or a group is not one of our values.
    if (!v.isValid() || v.typeId() != QMetaType::QString) return false;
    *valeur = v.toString();
    return true;
}

int Preferences::Entier(const char* cle, int min, int max, int defaut) const
{
    QString texte;
    if (!Lire(cle, &texte)) return defaut;
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok && n >= min && n <= max ? n : defaut;
}

bool Preferences::Booleen(const char* cle, bool defaut) const
{
    QString texte;
    if (!Lire(cle, &texte)) return defaut;
    texte = texte.trimmed();
    if (texte == QLatin1String("true")) return true;
    if (texte == QLatin1String("false")) return false;
    return defaut;
}

QString Preferences::Texte(const char* cle, const QString& defaut, int longueurMax) const
{
    QString texte;
    if (!Lire(cle, &texte) || texte.size() > longueurMax) return defaut;
    return texte;
}

void Preferences::Garder(const char* cle, const QString& valeur)
{
    if (fichier_.isEmpty()) return;
    const QFileInfo info(fichier_);
    if (info.exists() && !info.isFile()) return;
    QSettings s(fichier_, QSettings::IniFormat);
    // A damaged file is written afresh rather than have its garbage kept.
    if (s.status() == QSettings::FormatError) s.clear();
    s.setValue(QLatin1String(cle), valeur);
    s.sync();
}

void Preferences::EcrireEntier(const char* cle, int valeur)
{
    Garder(cle, QString::number(valeur));
}

void Preferences::EcrireBooleen(const char* cle, bool valeur)
{
    Garder(cle, valeur ? QStringLiteral("true") : QStringLiteral("false"));
}

void Preferences::EcrireTexte(const char* cle, const QString& valeur)
{
    Garder(cle, valeur);
}

} // namespace irokan::platform
