#include "platform/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace irokan::platform {

Preferences::Preferences(QString fichier) : fichier_(std::move(fichier))
{
    // Read once for the whole run: Qt tells that a file is damaged only the
    // first time it opens it in a process, and afterwards gives whatever it
    // made of it, so a second reading would not see the damage. A directory
    // or a special file in its place would make QSettings block or read
    // garbage.
    if (fichier_.isEmpty() || !QFileInfo(fichier_).isFile()) return;
    const QSettings s(fichier_, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        endommage_ = true;
        return;
    }
    for (const QString& cle : s.allKeys()) {
        const QVariant v = s.value(cle);
        // A list or a group is not one of our values.
        if (v.isValid() && v.typeId() == QMetaType::QString) valeurs_.insert(cle, v.toString());
    }
}

QString Preferences::CheminParDefaut()
{
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dossier.isEmpty()) return QString();
    return QDir(dossier).filePath(QStringLiteral("irokan/irokan.conf"));
}

bool Preferences::Lire(const char* cle, QString* valeur) const
{
    const auto v = valeurs_.constFind(QLatin1String(cle));
    if (v == valeurs_.cend()) return false;
    *valeur = *v;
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
    // A damaged file is written afresh rather than have its garbage kept,
    // whether this run found it so or another copy damaged it since.
    if (endommage_ || s.status() == QSettings::FormatError) s.clear();
    s.setValue(QLatin1String(cle), valeur);
    s.sync();
    if (s.status() != QSettings::NoError) return;
    endommage_ = false;
    valeurs_.insert(QLatin1String(cle), valeur);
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
