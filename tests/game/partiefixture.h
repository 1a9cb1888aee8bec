// What the tests of the match share: a Partie started against the recording
// fake of the window, a fake peer link that writes into the same journal, and
// a way to set a position directly.
#pragma once

#include "commun/modificationpartie.h"
#include "commun/vueenregistreuse.h"
#include "game/liaison.h"
#include "game/nombres.h"
#include "game/partie.h"
#include "impressionqt.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>

namespace irokan::tests {

// A peer link that records what the game asks of it. Its lines go into the
// window's journal so that a test sees when the link is opened and a move sent
// relative to the drawing of the board.
class FausseLiaison : public game::Liaison
{
public:
    struct Ouverture
    {
        QString distant;
        quint16 portDistant;
        quint16 portLocal;
    };

    explicit FausseLiaison(QStringList& journal) : journal_(journal) {}

    bool Ouvrir(const QString& distant, quint16 portDistant, quint16 portLocal,
                QString* erreur) override
    {
        ouvertures << Ouverture{distant, portDistant, portLocal};
        journal_ << QStringLiteral("Ouvrir %1 %2 %3").arg(distant).arg(portDistant).arg(portLocal);
        if (ouvertureReussit) return true;
        if (erreur) *erreur = raisonEchec;
        return false;
    }

    bool Envoyer(const QByteArray& message, QString* erreur) override
    {
        (void)erreur;
        envois << message;
        journal_ << QStringLiteral("Envoyer [%1]").arg(QString::fromLatin1(message));
        return true;
    }

    QList<Ouverture> ouvertures;
    QList<QByteArray> envois;
    bool ouvertureReussit = true;
    QString raisonEchec = QStringLiteral("le port 1001 est déjà pris");

private:
    QStringList& journal_;
};

// Pits 0..11 of a position written by a test.
using Cases = std::array<qint16, 12>;

class PartieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        vue.ecouter(partie);
        partie.setLiaison(&liaison);
        partie.Demarrage();
        journalDemarrage = vue.journal;
        vue.journal.clear();
        vue.messages.clear();
    }

    // Puts a position on the board and in the score boxes, as the special
    // configuration dialog or a game in progress would leave it, pits redrawn;
    // the journal then starts afresh.
    void Poser(const Cases& cases, const QString& scoreH, const QString& scoreC,
               qint16 sansPrise = 0)
    {
        for (int i = 0; i < 12; ++i) {
            ModifierEtat(partie)->Grille[i] = cases[i];
            partie.Maj(qint16(i));
        }
        // The counts belong to the match; the score boxes show them.
        ModifierEtat(partie)->PrisesH = game::LireNombre(scoreH);
        ModifierEtat(partie)->PrisesC = game::LireNombre(scoreC);
        vue.scoreH = scoreH;
        vue.scoreC = scoreC;
        ModifierEtat(partie)->NbCoupsSansPrise = sansPrise;
        ModifierEtat(partie)->FinRangeeVide = false;
        vue.journal.clear();
    }

    Cases Position() const
    {
        Cases c{};
        for (int i = 0; i < 12; ++i)
            c[i] = partie.Etat().Grille[i];
        return c;
    }

    int GrainesSurLePlateau() const
    {
        int n = 0;
        for (int i = 0; i < 12; ++i)
            n += partie.Etat().Grille[i];
        return n;
    }

    QTemporaryDir dossier;
    VueEnregistreuse vue;
    FausseLiaison liaison{vue.journal};
    game::Partie partie{vue};
    QStringList journalDemarrage;
};

// Everything a refused move must leave as it was.
struct Etat
{
    game::Plateau grille{};
    QString scoreH, scoreC, penduleH, penduleC;
    quint32 couleurH = 0, couleurC = 0;
    qint16 restantH = 0, restantC = 0, sansPrise = 0;
    QDateTime debutH, debutC;
    bool enMarcheH = false, enMarcheC = false;
    std::array<QString, 12> images;

    static Etat De(const game::Partie& p, const VueEnregistreuse& v)
    {
        Etat e;
        e.grille = p.Etat().Grille;
        e.scoreH = v.scoreH;
        e.scoreC = v.scoreC;
        e.penduleH = v.penduleH;
        e.penduleC = v.penduleC;
        e.couleurH = v.couleurH;
        e.couleurC = v.couleurC;
        e.restantH = p.Etat().SecondesRestantesH;
        e.restantC = p.Etat().SecondesRestantesC;
        e.sansPrise = p.Etat().NbCoupsSansPrise;
        e.debutH = p.Etat().DebutTourH;
        e.debutC = p.Etat().DebutTourC;
        e.enMarcheH = p.Etat().PenduleHEnMarche;
        e.enMarcheC = p.Etat().PenduleCEnMarche;
        for (int i = 0; i < 12; ++i)
            e.images[i] = v.images[i];
        return e;
    }
    bool operator==(const Etat&) const = default;
};

} // namespace irokan::tests
