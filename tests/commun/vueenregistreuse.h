// A fake window for the game's tests: it keeps the score boxes' texts, the
// clock labels and the pit pictures like the real window, and records every
// call in order as one line of text so that a test can compare sequences.
#pragma once

#include "game/partie.h"
#include "game/vuejeu.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace irokan::tests {

class VueEnregistreuse : public game::VueJeu
{
public:
    static QString nom(game::Cote c) { return c == game::Cote::H ? "H" : "C"; }

    // The name of the picture the window shows for a pit: the journals of
    // the tests read pits as the window's files.
    static QString nomImage(int graines, bool capture)
    {
        return (capture ? QStringLiteral("graineb") : QStringLiteral("graine")) +
               (graines != 0 ? QString::number(graines) : QString()) + QStringLiteral(".BMP");
    }

    QString AfficherAlveole(int ind, int graines, bool capture) override
    {
        const QString nom = nomImage(graines, capture);
        images[ind] = nom;
        comptes[ind] = graines;
        journal << QStringLiteral("Image %1 %2").arg(ind).arg(nom);
        return fichiersManquants.contains(nom) ? nom : QString();
    }
    void EcrireScore(game::Cote c, const QString& texte) override
    {
        (c == game::Cote::H ? scoreH : scoreC) = texte;
        journal << QStringLiteral("Score %1 %2").arg(nom(c), texte);
    }
    void RepeindreScore(game::Cote c) override { journal << "Repeint " + nom(c); }
    void AfficherPendule(game::Cote c, const QString& texte, quint32 couleur) override
    {
        (c == game::Cote::H ? penduleH : penduleC) = texte;
        (c == game::Cote::H ? couleurH : couleurC) = couleur;
        journal << QStringLiteral("Pendule %1 %2 %3")
                       .arg(nom(c), texte)
                       .arg(couleur, 6, 16, QChar('0'));
    }
    void AfficherHeure(const QString& texte) override { heure = texte; }
    // Every box the match shows: the result (asked of the view), a refused
    // move and a failure (signalled), recorded alike in the order they come.
    void Message(const QString& texte, const QString& titre)
    {
        messages << texte + "|" + titre;
        journal << "Message " + texte + "|" + titre;
        if (surMessage) surMessage(texte);
    }
    void Annoncer(const QString& texte, const QString& titre, const QString& explication,
                  std::function<void()> fin) override
    {
        (void)explication;
        Message(texte, titre);
        if (fin) fin();
    }
    // Records the refusals and failures that `partie` signals, as the
    // window shows them.
    void ecouter(game::Partie& partie)
    {
        QObject::connect(&partie, &game::Partie::CoupRefuse, &partie,
                         [this](const QString& texte, const QString& titre, const QString&) {
                             Message(texte, titre);
                         });
        QObject::connect(
            &partie, &game::Partie::Echec, &partie,
            [this](const QString& texte, const QString& titre) { Message(texte, titre); });
    }
    void Pause(int unites) override
    {
        journal << QStringLiteral("Pause %1").arg(unites);
        if (avancerPendantPause) maintenant = maintenant.addMSecs(unites);
    }
    QDateTime Maintenant() const override { return maintenant; }
    // Marks and word of changes are kept apart from the journal, whose
    // sequences the tests of a move compare line by line.
    void Marquer(game::Marque m, int alveole) override
    {
        (m == game::Marque::Conseil ? marqueConseil : marqueCalculateur) = alveole;
        marques << QStringLiteral("%1 %2")
                       .arg(m == game::Marque::Conseil ? "Conseil" : "Calculateur")
                       .arg(alveole);
    }
    void Occupation(bool occupee) override
    {
        occupations << occupee;
        if (surOccupation) surOccupation(occupee);
    }
    void PartieChangee() override { ++changements; }
    void Reflechir(std::function<qint16(const std::atomic<bool>*)> recherche,
                   std::function<void(qint16)> fin) override
    {
        ++reflexions;
        VueJeu::Reflechir(std::move(recherche), std::move(fin));
    }

    // Lines of the journal that start with `prefixe` (e.g. "Pause", "Score").
    QStringList filtre(const QString& prefixe) const
    {
        QStringList l;
        for (const QString& s : journal)
            if (s.startsWith(prefixe)) l << s;
        return l;
    }

    QString scoreH = "0", scoreC = "0";
    QString penduleH, penduleC, heure;
    quint32 couleurH = 0, couleurC = 0;
    QString images[12];
    int comptes[12] = {};
    QStringList journal, messages;
    QSet<QString> fichiersManquants;
    QDateTime maintenant = QDateTime(QDate(2026, 12, 12), QTime(14, 30, 0));
    bool avancerPendantPause = false;
    std::function<void(const QString&)> surMessage;
    int marqueConseil = -1, marqueCalculateur = -1;
    QStringList marques;
    QList<bool> occupations;
    std::function<void(bool)> surOccupation;
    int changements = 0;
    int reflexions = 0;
};

} // namespace irokan::tests
