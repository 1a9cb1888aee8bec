// The main window: the board (twelve pit pictures), the players' names,
// their score boxes and clocks, the date, the menus, the new-game button and
// the music player. It owns the match (game::Partie) and is its view: it
// draws what the match asks and hands clicks, timer ticks and datagrams to
// it. It plays the match's animations on a timer (AnimateurCoup) and runs
// its searches on a worker (Reflexion), so that it repaints, moves and opens
// its menus at every moment of a move, of the computer's thinking and of
// the first build of Maître's tables.
#pragma once

#include "engine/analyse.h"
#include "game/partie.h"
#include "game/vuejeu.h"
#include "net/lienpair.h"
#include "platform/lecteurmidi.h"
#include "platform/visionneuseaide.h"
#include "ui/dialogueami.h"
#include "ui/imagesalveoles.h"

#include <QMainWindow>
#include <QPointer>
#include <deque>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMessageBox;
class QMenu;
class QPushButton;
class QShortcut;
class QTimer;

namespace irokan::platform {
class Preferences;
}

namespace irokan::ui {

class AdversaireMaitre;
class AnimateurCoup;
class Annonceur;
class Analyste;
class Reflexion;
class TablesAnalyse;
class AlveoleVue;
class EtiquetteNom;
class FenetreHistorique;
class NavigationPlateau;
class PartieAmi;

class Form1 : public QMainWindow, public game::VueJeu
{
    Q_OBJECT
public:
    // `repertoireDonnees`: where the pictures, the music and the help live
    // when the current directory has no pictures of its own; empty for the
    // data directory found at run time.
    explicit Form1(const QString& repertoireDonnees = QString(), QWidget* parent = nullptr);
    // The same with the user's kept choices: the settings, the rows and the
    // language menu start as they were left, and every choice made is kept.
    Form1(const QString& repertoireDonnees, std::shared_ptr<platform::Preferences> preferences,
          QWidget* parent = nullptr);
    ~Form1() override;

    game::Partie& partie() { return partie_; }
    // The pit pictures the window draws with, shared by the position editor.
    const ImagesAlveoles& imagesAlveoles() const { return images_; }

    // Length of one unit of the animation's pauses, in microseconds. Only
    // tests change it (to 0, for no pause at all).
    static void setDureeUnite(int microsecondes);
    static int dureeUnite();

    // The strong opponent used once "Adversaire Maître" is ticked; tests give
    // one whose tables stay small.
    void setAdversaireMaitre(std::unique_ptr<AdversaireMaitre> adversaire);

    // The About box's text, lines separated by CR LF.
    static QString TexteAPropos();

    // A modal message box of the window's own (About, the data not found)
    // with an OK button and no icon; returns when it has been closed.
    void Message(const QString& texte, const QString& titre);

    // game::VueJeu
    QString AfficherAlveole(int ind, int graines, bool capture) override;
    void EcrireScore(game::Cote cote, const QString& texte) override;
    void RepeindreScore(game::Cote cote) override;
    void AfficherPendule(game::Cote cote, const QString& texte, quint32 couleur) override;
    void AfficherHeure(const QString& texte) override;
    void Annoncer(const QString& texte, const QString& titre, const QString& explication,
                  std::function<void()> fin) override;
    void Animer(const game::Animation& animation, std::function<void()> fin) override;
    QDateTime Maintenant() const override;
    void Marquer(game::Marque marque, int alveole) override;
    void Occupation(bool occupee) override;
    void PartieChangee() override;
    void ArreterReflexion() override;
    void Interrompre() override;
    void Reflechir(std::function<qint16(const std::atomic<bool>*)> recherche,
                   std::function<void(qint16)> fin) override;

    // Opens the saved game `chemin` (the command line's file, or the menu's).
    bool ouvrirFichier(const QString& chemin);

    // "Jouer avec un ami en réseau…" already filled in and started, as the
    // command line asks (--attendre, --rejoindre).
    void JouerAvecAmi(const ChoixAmi& choix);
    // The meeting with a friend under way or just over, if any.
    PartieAmi* partieAmi() const { return ami_.get(); }

    // Ticks "Adversaire Maître" again when it was ticked when the program
    // last ran; once the window is up, since its tables may take a while.
    void reprendreMaitre();
    // The same for "Analyse".
    void reprendreAnalyse();

    // The analysis of the position on the board, once "Analyse" has been
    // ticked; and how long each position is analysed at most (tests shorten
    // it).
    Analyste* analyste() const { return analyste_; }
    TablesAnalyse* tablesAnalyse() const { return tablesAnalyse_; }
    void setDureeAnalyse(int millisecondes) { dureeAnalyseMs_ = millisecondes; }

    // The help file for the language the program speaks.
    QString fichierAide() const;

    // The list of moves, once it has been opened.
    FenetreHistorique* fenetreHistorique() const { return historique_; }
    NavigationPlateau* navigation() const { return navigation_; }
    // What a screen reader is told after each move.
    Annonceur* annonceur() const { return annonceur_; }

    // The name of the player of a side as the name labels show it, without
    // the blanks that pad it.
    QString nomJoueur(game::Cote cote) const;

    // The help viewer and the network link, which the window holds itself
    // rather than as children: what they show and whether a game is held.
    // Every control and action is named as the window was designed
    // ("Alveole0", "Label21", "menuPN"...), to be found by that name.
    const platform::VisionneuseAide& aide() const { return CDAide; }
    const net::LienPair& lienPair() const { return udpPeer; }

public slots:
    void Demarrer_Click();
    void menuPN_Click();
    void menuPF_Click();
    void menuPB_Click();
    void menuPQ_Click();
    void menuPA_Click();
    void menuPR_Click();
    void menuPC_Click();
    void menuPH_Click();
    void menuPO_Click();
    void menuPE_Click();
    void menuOP_Click();
    void menuOE_Click();
    void menuOS_Click();
    void menuOM_Click(bool coche);
    void menuOA_Click(bool coche);
    void menuOD_Click(bool coche);
    void menuOL_Click(QAction* langue);
    void menuOF_Click(bool coche);
    void menuOR_Click(QAction* apparence);
    void menuIR_Click();
    void menuIA_Click();
    void Alveole_Click(int Index);
    void Label2_DragDrop(int Index, int source);
    void Timer1_Timer();
    void Musique_Play();
    void Musique_Stop();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void creerControles();
    void creerMenus();
    // Every text of the window, in the language installed.
    void retraduire();
    void Form_Load();
    void EchangerRangees();
    void afficherNoms();
    void mettreAJourCommandes();
    QLineEdit* score(game::Cote cote) const;
    // Starts the analysis of the position on the board when it is wanted and
    // allowed, or stops it and takes its values away.
    void mettreAJourAnalyse();
    // Maître and its tables, made the first time either Maître or the
    // analysis is ticked; `pret` once they are. `pourAnalyse`: the progress
    // dialog names the analysis.
    void preparerMaitre(std::function<void(engine::Maitre*)> pret, bool pourAnalyse = false);
    void arreterAnalyse();
    // Once Maître's tables are made: the analysis starts, with its own
    // tables on their way.
    void lancerAnalyse();
    void afficherValeurs(const engine::ResultatAnalyse& resultat);
    QLabel* pendule(game::Cote cote) const;
    void creerRaccourcisAlveoles();
    void nommerPourLecteurs();
    // Start-up: the two name labels get their drag icons from the picture
    // directory.
    void chargerIconesGlisser();
    // Each control and action gets its designed name as object name.
    void nommerControles();

    // Controls, named as the window was designed.
    AlveoleVue* Alveole[12] = {};
    QLabel* Numcase[12] = {};
    EtiquetteNom* Label2[3] = {};
    QLineEdit* FenScoreH = nullptr;
    QLineEdit* FenScoreC = nullptr;
    QLabel* PenduleH = nullptr;
    QLabel* PenduleC = nullptr;
    QLabel* Heure = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Demarrer = nullptr;
    platform::LecteurMidi* Musique = nullptr;
    platform::VisionneuseAide CDAide;
    net::LienPair udpPeer;
    QTimer* Timer1 = nullptr;
    QAction* menuPN = nullptr;
    QAction* menuPF = nullptr; // play a friend over the network
    QAction* menuPB = nullptr; // resign, in a game with a friend
    QAction* menuPA = nullptr; // take back
    QAction* menuPR = nullptr; // replay
    QAction* menuPC = nullptr; // hint
    QAction* menuPH = nullptr; // list of moves
    QAction* menuPO = nullptr; // open a game
    QAction* menuPE = nullptr; // save the game
    QAction* menuPQ = nullptr;
    QAction* menuOP = nullptr;
    QAction* menuOE = nullptr;
    QAction* menuOS = nullptr;
    QAction* menuOM = nullptr; // the strong opponent
    QAction* menuOA = nullptr; // the value of every move
    QAction* menuOD = nullptr; // two players at this machine
    QAction* menuOF = nullptr; // full screen
    QMenu* menuOR = nullptr;   // the look: wood or high contrast
    QAction* apparenceBois = nullptr;
    QAction* apparenceContraste = nullptr;
    QMenu* menuOL = nullptr; // the language: the system's, then each one
    QActionGroup* languesOL = nullptr;
    QAction* menuIR = nullptr;
    QAction* menuIA = nullptr;

    // The board scales with the window, keeping its proportions, centred
    // on the background. Each control is placed from where it stands at the
    // designed size, in twips, with the size of its font.
    int placer(QWidget* controle, QRect twips, qreal points = 0, bool gras = false);
    // Places every control for the window's size and for the rows as they
    // are; the pictures follow once the size has settled.
    void disposer();
    QRect versEcran(const QRect& twips) const;
    void redessinerImages();
    // The size, maximised and full screen, kept for the next start.
    void garderTaille();
    void reprendreTaille();
    // Draws the board in `apparence`: the pictures, the marks and the clocks.
    void appliquerApparence(Apparence apparence);
    struct Place
    {
        QWidget* controle;
        QRect twips;
        qreal points;
        bool gras;
        int partenaire; // the place it takes when the rows are swapped, or -1
    };
    std::vector<Place> places_;
    qreal echelle_ = 1.0;
    QPointF origine_;
    QTimer* redessin_ = nullptr;
    QShortcut* sortiePleinEcran_ = nullptr;
    bool maximiseeAvantPleinEcran_ = false;
    QSize tailleImages_; // the pits' size in device pixels their pictures were taken for

    QString repertoireDonnees_;
    ImagesAlveoles images_;
    game::Partie partie_;
    AnimateurCoup* animateur_ = nullptr;
    Reflexion* reflexion_ = nullptr;
    // The boxes of the match (a refused move, a failure, the result of a
    // game) are opened, never run, so that the move's flow never waits
    // inside one: one at a time, window-modal, in the order they come, the
    // next opened once the one before has been closed.
    struct BoiteAOuvrir
    {
        QString texte, titre, explication;
        std::function<void()> fin;     // once it has been closed
        bool resultat = false;         // a game's result: it goes with the game
        game::Partie::Retenue retenue; // the match's clicks wait for it
    };
    std::deque<BoiteAOuvrir> boites_;
    BoiteAOuvrir ouverte_;        // what the open box was made from
    QPointer<QMessageBox> boite_; // the box open, if any
    void montrerBoite(BoiteAOuvrir boite);
    void ouvrirBoiteSuivante();
    void fermerBoites();
    void supprimerBoiteOuverte();
    // `fin` once the result box shown or waiting to be has been closed; at
    // once when there is none.
    void apresAnnonce(std::function<void()> fin);

    // A game with a friend over the network: the meeting, and what the
    // match was set to before it, given back once it is left.
    void ouvrirDialogueAmi(const ChoixAmi* lancer);
    void commencerAmi(net::LienAmi* lien, const ChoixAmi& choix);
    // Asks (when `demander`) whether to leave the friend, says goodbye, and
    // gives the match back its players and settings. False: the person
    // stays.
    bool quitterAmi(bool demander);
    std::unique_ptr<PartieAmi> ami_;
    game::Reglages reglagesAvantAmi_;
    game::Joueurs joueursAvantAmi_;
    // An animation asked for while the window is being made (the
    // computer's opening move at start-up), played once it is seen.
    bool construite_ = false;
    bool montree_ = false;
    game::Animation animationEnAttente_;
    std::function<void()> finEnAttente_;
    NavigationPlateau* navigation_ = nullptr;
    Annonceur* annonceur_ = nullptr;
    FenetreHistorique* historique_ = nullptr;
    std::unique_ptr<AdversaireMaitre> adversaireMaitre_;
    Analyste* analyste_ = nullptr;
    TablesAnalyse* tablesAnalyse_ = nullptr;
    int dureeAnalyseMs_ = 5000;
    bool analyseAffichee_ = false; // the pits show the values of analyste_->position()
    bool fenetreBloquee_ = false;  // a modal dialog or message box is open over the window
    QString dossierParties_;
    std::shared_ptr<platform::Preferences> preferences_;
    bool rangeesEchangees_ = false; // Label2(0), at the bottom, shows the top side's name
    QMenu* menuP_ = nullptr;
    QMenu* menuO_ = nullptr;
    QMenu* menuI_ = nullptr;
};

} // namespace irokan::ui
