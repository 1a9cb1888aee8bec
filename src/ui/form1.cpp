#include "ui/form1.h"

#include "net/joueurami.h"
#include "net/lienami.h"
#include "ui/partieami.h"

#include "game/fichierpartie.h"
#include "game/nombres.h"
#include "platform/langue.h"
#include "platform/licence.h"
#include "platform/preferences.h"
#include "platform/repertoiredonnees.h"
#include "ui/adversairemaitre.h"
#include "ui/alveolevue.h"
#include "ui/analyste.h"
#include "ui/animateurcoup.h"
#include "ui/annonceur.h"
#include "ui/boitemessage.h"
#include "ui/chargementimage.h"
#include "ui/dessinimages.h"
#include "ui/etiquettenom.h"
#include "ui/fenetrehistorique.h"
#include "ui/formp.h"
#include "ui/forms.h"
#include "ui/indicateurtables.h"
#include "ui/mesures.h"
#include "ui/navigationplateau.h"
#include "ui/polices.h"
#include "ui/reflexion.h"
#include "ui/retourfocus.h"
#include "ui/stylegrandstextes.h"
#include "ui/tablesanalyse.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace irokan::ui {

namespace {

const QColor Jaune(255, 255, 0);
const QColor JaunePale(255, 255, 128);
const QColor Blanc(255, 255, 255);

// Pit positions (Left, Top) in twips, in pit order.
constexpr int PositionsAlveoles[12][2] = {
    {480, 3240},  {1800, 3240}, {3120, 3240}, {4440, 3240}, {5760, 3240}, {7080, 3240},
    {7080, 1680}, {5760, 1680}, {4440, 1680}, {3120, 1680}, {1800, 1680}, {480, 1680},
};
// Pit-number labels (Left, Top, Width) in twips.
constexpr int PositionsNumeros[12][3] = {
    {840, 4440, 495},  {2160, 4440, 495}, {3480, 4440, 495}, {4800, 4440, 495},
    {6120, 4440, 495}, {7440, 4440, 495}, {7440, 1320, 375}, {6120, 1320, 495},
    {4800, 1320, 495}, {3480, 1320, 495}, {2160, 1320, 495}, {840, 1320, 495},
};

// The client area: the background picture under the board, scaled with it,
// and the spare room on either side in the table's dark wood. It tells the
// window when its size changes.
class Fond : public QWidget
{
public:
    Fond(QWidget* parent, const ImagesAlveoles& images, QString fichier)
        : QWidget(parent), images_(images), fichier_(std::move(fichier))
    {
        // It paints every pixel of its rectangle: the window need not fill
        // its background under it first, which at 3840 x 2160 is as long as
        // copying the board's picture.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    std::function<void()> surTaille;

    void setPlateau(const QRect& plateau) { plateau_ = plateau; }
    const QRect& plateau() const { return plateau_; }

    // Takes the picture for the board's size in device pixels.
    void recharger()
    {
        image_ = images_.fond(fichier_, (QSizeF(plateau_.size()) * devicePixelRatioF()).toSize());
        update();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (surTaille) surTaille();
    }

    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        // Only the spare room round the board is filled: the board's picture
        // covers the rest, and painting those pixels twice would double the
        // cost of a frame. The region to paint has holes where the opaque
        // controls lie: through it Qt fills span by span, handing the spans
        // of a tall band out to its threads and waiting for them, where
        // through one rectangle it fills the rows in place.
        if (plateau_ != rect()) {
            const QColor table = images_.apparence() == Apparence::Contraste ? QColor(Qt::black)
                                                                             : QColor(38, 21, 11);
            for (const QRect& bande : e->region() - plateau_) {
                p.setClipRect(bande);
                p.fillRect(bande, table);
            }
            p.setClipping(false);
        }
        if (image_.isNull()) {
            p.fillRect(plateau_, QColor(96, 56, 28));
            return;
        }
        // While the window is being resized, the last picture stretched
        // stands in until the one for the new size is drawn; then it is
        // copied pixel for pixel.
        if (image_.size() != (QSizeF(plateau_.size()) * devicePixelRatioF()).toSize()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(plateau_, image_);
            return;
        }
        // The controls that paint their whole rectangle (the pits, the pit
        // numbers) are cut out of the region to paint. Through such a clip a
        // picture is blended span by span; through each of its rectangles in
        // turn it is copied line by line, which is faster.
        for (const QRect& morceau : e->region() & plateau_) {
            p.setClipRect(morceau);
            p.drawPixmap(plateau_, image_);
        }
    }

private:
    const ImagesAlveoles& images_;
    QString fichier_;
    QRect plateau_;
    QPixmap image_;
};

// The date label at the designed size, in twips: it grows to the right for
// a long date.
const QRect HeureTwips(120, 5400, 1815, 255);

// Whether the desktop asks for high contrast, where Qt tells it.
bool ContrasteDuBureau()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    return QGuiApplication::styleHints()->accessibility()->contrastPreference() ==
           Qt::ContrastPreference::HighContrast;
#else
    return false;
#endif
}

// How long the size must stay still before the pictures are drawn for it.
constexpr int AttenteRedessinMs = 120;

// The system's sans-serif runs wider than the face the window was designed
// with: take the largest size, from `police` down, at which the text fits.
void ajusterPolice(QPushButton* bouton, QFont police)
{
    const int place = bouton->width() - 8;
    while (police.pointSizeF() > 6 &&
           QFontMetrics(police).horizontalAdvance(bouton->text()) > place)
        police.setPointSizeF(police.pointSizeF() - 0.25);
    bouton->setFont(police);
}

void colorer(QWidget* w, QPalette::ColorRole role, const QColor& couleur)
{
    QPalette pal = w->palette();
    pal.setColor(role, couleur);
    w->setPalette(pal);
}

QLabel* etiquette(QWidget* parent, const QString& texte, const QRect& geometrie)
{
    auto* l = new QLabel(texte, parent);
    l->setGeometry(geometrie);
    return l;
}

// The help is a window of its own, read beside the game: the dialogs and
// message boxes block the game's window only, not the help.
void bloquerLaFenetreDuJeu(QDialog& dialogue)
{
    dialogue.setWindowModality(Qt::WindowModal);
}

// The settings of "Paramètres" as the user left them; network play itself is
// not kept, so that a start never opens the link on its own.
game::Reglages ReglagesGardes(const platform::Preferences& p)
{
    namespace cles = platform::cles;
    const game::Reglages d = game::Partie::ReglagesParDefaut();
    game::Reglages r = d;
    r.Niveau = qint16(p.Entier(cles::Niveau, 0, 9, d.Niveau));
    r.TempsReflexion = qint16(p.Entier(cles::TempsReflexion, 1, 60, d.TempsReflexion));
    r.CalculateurCommence = p.Booleen(cles::CalculateurCommence, d.CalculateurCommence);
    r.CalculateurDistant = p.Texte(cles::CalculateurDistant, d.CalculateurDistant);
    return r;
}

} // namespace

void Form1::setDureeUnite(int microsecondes)
{
    AnimateurCoup::setDureeUnite(microsecondes);
}

int Form1::dureeUnite()
{
    return AnimateurCoup::dureeUnite();
}

Form1::Form1(const QString& repertoireDonnees, QWidget* parent)
    : Form1(repertoireDonnees, nullptr, parent)
{
}

Form1::Form1(const QString& repertoireDonnees, std::shared_ptr<platform::Preferences> preferences,
             QWidget* parent)
    : QMainWindow(parent), repertoireDonnees_(repertoireDonnees), partie_(*this),
      preferences_(std::move(preferences))
{
    if (repertoireDonnees_.isEmpty()) repertoireDonnees_ = platform::ChercherDonnees().repertoire;
    setWindowTitle(QStringLiteral("Irokan"));
    animateur_ = new AnimateurCoup(*this, this);
    reflexion_ = new Reflexion(this);
    dossierParties_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    creerControles();
    creerMenus();
    nommerControles();
    creerRaccourcisAlveoles();
    retraduire();
    // The window opens at the size it was designed with, under a menu bar
    // whose height its texts give, and grows from there.
    const QSize taille = TailleTwips(8955, 6345) + QSize(0, menuBar()->sizeHint().height());
    setMinimumSize(taille);
    resize(taille);
    partie_.setLiaison(&udpPeer);
    // A refused move and a failure are told in the window's boxes. The
    // clicks that waited behind a refused one are answered once its box has
    // been closed, one after the other, as they were made.
    connect(&partie_, &game::Partie::CoupRefuse, this,
            [this](const QString& texte, const QString& titre, const QString& explication) {
                montrerBoite({texte, titre, explication, nullptr, false, partie_.Retenir()});
            });
    connect(&partie_, &game::Partie::Echec, this,
            [this](const QString& texte, const QString& titre) {
                montrerBoite({texte, titre, QString(), nullptr, false, nullptr});
            });
    connect(&udpPeer, &net::LienPair::coupRecu, this,
            [this](const QString& texte) { partie_.RecevoirCoup(texte); });
    Form_Load();
    if (preferences_ && preferences_->Booleen(platform::cles::RangeesEchangees, false))
        EchangerRangees();
    reprendreTaille();
    nommerPourLecteurs();
    // The board has the keyboard from the start, so that a game can be
    // played without the mouse.
    Alveole[0]->setFocus();
    construite_ = true;
}

void Form1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (montree_) return;
    montree_ = true;
    // On a screen of another pixel ratio the pictures are drawn for it.
    if (windowHandle())
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { disposer(); });
    if (!finEnAttente_ && animationEnAttente_.empty()) return;
    // After the first paint, so that the move starts in sight.
    QTimer::singleShot(0, this, [this] {
        game::Animation animation = std::move(animationEnAttente_);
        std::function<void()> fin = std::move(finEnAttente_);
        animationEnAttente_.clear();
        finEnAttente_ = nullptr;
        animateur_->jouer(std::move(animation), std::move(fin));
    });
}

Form1::~Form1()
{
    // The move under way ends here, before the match it belongs to, and so
    // do the boxes, whose ends would reach it.
    partie_.Interrompre();
    fermerBoites();
    // A build of Maître's tables under way stops here, and the match's wait
    // for it ends while the window is whole.
    adversaireMaitre_.reset();
}

void Form1::creerControles()
{
    // Controls with no font of their own use the designed default face.
    setFont(PoliceSans(8.25));
    auto* fond =
        new Fond(this, images_, QDir(repertoireDonnees_).filePath(QStringLiteral("fond.BMP")));
    fond->setMinimumSize(TailleTwips(8955, 6345));
    fond->resize(TailleTwips(8955, 6345));
    setCentralWidget(fond);
    redessin_ = new QTimer(this);
    redessin_->setSingleShot(true);
    redessin_->setInterval(AttenteRedessinMs);
    connect(redessin_, &QTimer::timeout, this, &Form1::redessinerImages);

    // Created in the order of the window's design: later controls lie over
    // earlier ones.
    Demarrer = new QPushButton(fond);
    placer(Demarrer, QRect(3360, 5880, 2295, 375));
    connect(Demarrer, &QPushButton::clicked, this, &Form1::Demarrer_Click);

    Musique = new platform::LecteurMidi(fond);
    placer(Musique, QRect(240, 6000, 810, 330));
    Musique->setTypePeripherique(QStringLiteral("sequencer"));
    Musique->setFichier(QDir(repertoireDonnees_).filePath(QStringLiteral("africa.mid")));
    connect(Musique, &platform::LecteurMidi::clicPlay, this, &Form1::Musique_Play);
    connect(Musique, &platform::LecteurMidi::clicStop, this, &Form1::Musique_Stop);
    connect(Musique, &platform::LecteurMidi::fini, this, &Form1::Musique_Stop);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);

    auto creerScore = [this, fond](const QRect& twips) {
        auto* s = new QLineEdit(QStringLiteral("Text1"), fond);
        s->setFont(PoliceSans(18, true));
        placer(s, twips, 18, true);
        // The rules trust these boxes to hold what the program wrote.
        s->setReadOnly(true);
        s->setFocusPolicy(Qt::NoFocus);
        s->setAlignment(Qt::AlignCenter);
        s->setStyleSheet(QStringLiteral(
            "QLineEdit { color: #ffff00; background: #800000; border: 1px solid #400000;"
            " padding: 0px; }"));
        return s;
    };
    FenScoreH = creerScore(QRect(6240, 5040, 615, 555));
    FenScoreC = creerScore(QRect(6240, 600, 615, 555));

    for (int i = 0; i < 12; ++i) {
        Alveole[i] = new AlveoleVue(i, fond);
        placer(Alveole[i], QRect(PositionsAlveoles[i][0], PositionsAlveoles[i][1], 1215, 1215));
        Alveole[i]->setCursor(Qt::PointingHandCursor);
        connect(Alveole[i], &AlveoleVue::clic, this, &Form1::Alveole_Click);
    }
    // The board is one stop of the Tab chain, between the music player and
    // "Démarrer" as the controls were created; the arrows move within it.
    navigation_ = new NavigationPlateau(Alveole, true, this);
    new RetourFocus(this, [this] { return navigation_->arret(); });

    Label1 = etiquette(fond, QString(), QRect());
    placer(Label1, QRect(240, 5760, 735, 255), 8.25);
    colorer(Label1, QPalette::WindowText, Jaune);

    PenduleC = etiquette(fond, QStringLiteral("0"), QRect());
    PenduleH = etiquette(fond, QStringLiteral("0"), QRect());
    placer(PenduleC, QRect(7080, 600, 1455, 495), 18);
    placer(PenduleH, QRect(7080, 5040, 1455, 495), 18);
    for (QLabel* p : {PenduleC, PenduleH}) {
        p->setFont(PoliceSans(18));
        colorer(p, QPalette::WindowText, JaunePale);
    }

    Heure = etiquette(fond, QStringLiteral("15/11/97 10:10:10"), QRect());
    placer(Heure, HeureTwips, 8.25, true);
    Heure->setAlignment(Qt::AlignCenter);
    Heure->setFont(PoliceSans(8.25, true));
    colorer(Heure, QPalette::WindowText, JaunePale);

    Label2[2] = new EtiquetteNom(2, QStringLiteral("Irokan V3.02"), fond);
    placer(Label2[2], QRect(120, 120, 1335, 255), 8.25, true);
    Label2[2]->setFont(PoliceSans(8.25, true));
    colorer(Label2[2], QPalette::WindowText, JaunePale);
    Label2[1] = new EtiquetteNom(1, QString(), fond);
    placer(Label2[1], QRect(2640, 600, 3495, 615), 24, true);
    Label2[0] = new EtiquetteNom(0, QString(), fond);
    placer(Label2[0], QRect(2640, 5040, 3495, 615), 24, true);
    for (int i : {0, 1}) {
        Label2[i]->setFont(PoliceSans(24, true));
        colorer(Label2[i], QPalette::WindowText, Blanc);
        Label2[i]->setGlissable(true);
    }
    for (EtiquetteNom* l : Label2) {
        l->setAlignment(Qt::AlignCenter);
        connect(l, &EtiquetteNom::depose, this, &Form1::Label2_DragDrop);
    }

    for (int i = 0; i < 12; ++i) {
        Numcase[i] = etiquette(fond, QString::number(i), QRect());
        placer(Numcase[i],
               QRect(PositionsNumeros[i][0], PositionsNumeros[i][1], PositionsNumeros[i][2], 375),
               13.5, true);
        Numcase[i]->setAlignment(Qt::AlignCenter);
        Numcase[i]->setFont(PoliceSans(13.5, true));
        Numcase[i]->setAutoFillBackground(true);
    }

    annonceur_ = new Annonceur(fond);

    // The labels' texts grow with the board past the size whose glyphs Qt
    // keeps; their style keeps each text as a picture instead. Made after
    // them, it goes after them when the window is destroyed.
    auto* styleTextes = new StyleGrandsTextes;
    styleTextes->setParent(this);
    for (QLabel* l : fond->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        l->setStyle(styleTextes);

    // The rows swap by their places: each pit takes the place of the pit
    // facing it, and the score boxes and the clocks each other's.
    auto partenaires = [this](QWidget* a, QWidget* b) {
        int ia = -1, ib = -1;
        for (int k = 0; k < int(places_.size()); ++k) {
            if (places_[k].controle == a) ia = k;
            if (places_[k].controle == b) ib = k;
        }
        places_[ia].partenaire = ib;
        places_[ib].partenaire = ia;
    };
    for (int i = 0; i < 6; ++i)
        partenaires(Alveole[i], Alveole[i + 6]);
    partenaires(FenScoreH, FenScoreC);
    partenaires(PenduleH, PenduleC);
    fond->surTaille = [this] { disposer(); };
    disposer();

    setWindowIcon(QIcon(ChargerImage(QDir(repertoireDonnees_).filePath("graine4.BMP"))));
}

void Form1::creerMenus()
{
    // The texts are set by retraduire(), in the language installed.
    menuP_ = menuBar()->addMenu(QString());
    menuPN = menuP_->addAction(QString());
    menuPN->setShortcut(Qt::Key_F2);
    menuP_->addSeparator();
    menuPA = menuP_->addAction(QString());
    menuPA->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menuPR = menuP_->addAction(QString());
    menuPR->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menuP_->addSeparator();
    menuPC = menuP_->addAction(QString());
    menuPC->setShortcut(QKeySequence(Qt::Key_H));
    menuPH = menuP_->addAction(QString());
    menuPH->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    menuP_->addSeparator();
    menuPO = menuP_->addAction(QString());
    menuPO->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menuPE = menuP_->addAction(QString());
    menuPE->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuP_->addSeparator();
    menuPF = menuP_->addAction(QString());
    menuPB = menuP_->addAction(QString());
    menuP_->addSeparator();
    menuPQ = menuP_->addAction(QString());

    menuO_ = menuBar()->addMenu(QString());
    menuOP = menuO_->addAction(QString());
    menuOE = menuO_->addAction(QString());
    menuOS = menuO_->addAction(QString());
    menuOM = menuO_->addAction(QString());
    menuOM->setCheckable(true);
    menuOD = menuO_->addAction(QString());
    menuOD->setCheckable(true);
    menuOA = menuO_->addAction(QString());
    menuOA->setCheckable(true);
    menuOA->setShortcut(QKeySequence(Qt::Key_A));
    menuOF = menuO_->addAction(QString());
    menuOF->setCheckable(true);
    menuOF->setShortcut(QKeySequence(Qt::Key_F11));
    // Escape leaves full screen, and does nothing else.
    sortiePleinEcran_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    sortiePleinEcran_->setEnabled(false);
    connect(sortiePleinEcran_, &QShortcut::activated, this, [this] { menuOF_Click(false); });
    menuOR = menuO_->addMenu(QString());
    auto* apparences = new QActionGroup(this);
    apparences->setExclusive(true);
    apparenceBois = menuOR->addAction(QString());
    apparenceContraste = menuOR->addAction(QString());
    for (QAction* a : {apparenceBois, apparenceContraste}) {
        a->setCheckable(true);
        apparences->addAction(a);
    }
    apparenceBois->setChecked(true);
    connect(apparences, &QActionGroup::triggered, this, &Form1::menuOR_Click);

    // The language: the system's, then each language the program speaks,
    // named in itself.
    menuOL = menuO_->addMenu(QString());
    languesOL = new QActionGroup(this);
    languesOL->setExclusive(true);
    const QString choix =
        preferences_ ? preferences_->Texte(platform::cles::Langue, QString()) : QString();
    for (const QString& code : QStringList{QString()} + platform::LanguesDisponibles()) {
        QAction* a = menuOL->addAction(code.isEmpty() ? QString() : platform::NomLangue(code));
        a->setData(code);
        a->setCheckable(true);
        a->setChecked(code == choix);
        languesOL->addAction(a);
    }
    if (!languesOL->checkedAction()) languesOL->actions().constFirst()->setChecked(true);

    menuI_ = menuBar()->addMenu(QString());
    menuIR = menuI_->addAction(QString());
    menuIA = menuI_->addAction(QString());

    connect(menuPN, &QAction::triggered, this, &Form1::menuPN_Click);
    connect(menuPF, &QAction::triggered, this, &Form1::menuPF_Click);
    connect(menuPB, &QAction::triggered, this, &Form1::menuPB_Click);
    connect(menuPQ, &QAction::triggered, this, &Form1::menuPQ_Click);
    connect(menuPA, &QAction::triggered, this, &Form1::menuPA_Click);
    connect(menuPR, &QAction::triggered, this, &Form1::menuPR_Click);
    connect(menuPC, &QAction::triggered, this, &Form1::menuPC_Click);
    connect(menuPH, &QAction::triggered, this, &Form1::menuPH_Click);
    connect(menuPO, &QAction::triggered, this, &Form1::menuPO_Click);
    connect(menuPE, &QAction::triggered, this, &Form1::menuPE_Click);
    connect(menuOP, &QAction::triggered, this, &Form1::menuOP_Click);
    connect(menuOE, &QAction::triggered, this, &Form1::menuOE_Click);
    connect(menuOS, &QAction::triggered, this, &Form1::menuOS_Click);
    connect(menuOM, &QAction::triggered, this, &Form1::menuOM_Click);
    connect(menuOD, &QAction::triggered, this, &Form1::menuOD_Click);
    connect(menuOA, &QAction::triggered, this, &Form1::menuOA_Click);
    connect(languesOL, &QActionGroup::triggered, this, &Form1::menuOL_Click);
    connect(menuOF, &QAction::triggered, this, &Form1::menuOF_Click);
    connect(menuIR, &QAction::triggered, this, &Form1::menuIR_Click);
    connect(menuIA, &QAction::triggered, this, &Form1::menuIA_Click);
}

void Form1::retraduire()
{
    Demarrer->setText(tr("Démarrer une (nouvelle) partie"));
    ajusterPolice(Demarrer, PoliceSans(8.25 * echelle_));
    Label1->setText(tr("Musique"));
    afficherNoms();

    menuP_->setTitle(tr("&Partie"));
    menuPN->setText(tr("&Nouvelle "));
    menuPF->setText(tr("&Jouer avec un ami en réseau…"));
    menuPB->setText(tr("A&bandonner"));
    menuPA->setText(tr("&Annuler le coup"));
    menuPR->setText(tr("&Refaire le coup"));
    menuPC->setText(tr("&Conseil"));
    menuPH->setText(tr("&Historique des coups"));
    menuPO->setText(tr("&Ouvrir une partie…"));
    menuPE->setText(tr("&Enregistrer la partie…"));
    menuPQ->setText(tr("&Quitter"));
    menuO_->setTitle(tr("&Options"));
    menuOP->setText(tr("&Paramètres"));
    menuOE->setText(tr("&Echanger rangées"));
    menuOS->setText(tr("Configuration &Spéciale"));
    menuOM->setText(tr("Adversaire &Maître"));
    menuOD->setText(tr("&Deux joueurs"));
    menuOA->setText(tr("&Analyse"));
    menuOF->setText(tr("Plein é&cran"));
    menuOR->setTitle(tr("Appa&rence"));
    apparenceBois->setText(tr("&Bois"));
    apparenceContraste->setText(tr("&Contraste élevé"));
    menuOL->setTitle(tr("&Langue"));
    languesOL->actions().constFirst()->setText(tr("Langue du &système"));
    menuI_->setTitle(tr("&?"));
    menuIR->setText(tr("&Rubriques d'aide"));
    menuIA->setText(tr("&A propos d'Irokan"));
    nommerPourLecteurs();
}

void Form1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        menuOF->setChecked(isFullScreen());
        sortiePleinEcran_->setEnabled(isFullScreen());
        return;
    }
    if (e->type() != QEvent::LanguageChange) return;
    retraduire();
    // The help follows the language too, on the topic it shows.
    if (CDAide.fenetre() && CDAide.fenetre()->isVisible()) {
        CDAide.setFichierAide(fichierAide());
        CDAide.recharger();
    }
}

void Form1::menuOL_Click(QAction* langue)
{
    const QString choix = langue->data().toString();
    if (preferences_) preferences_->EcrireTexte(platform::cles::Langue, choix);
    // Every window hears of it and takes its texts again.
    platform::InstallerLangue(platform::LangueChoisie(choix));
}

void Form1::creerRaccourcisAlveoles()
{
    // The numbers shown under the pits play them from anywhere in the
    // window, as a click on the pit does (the keypad's digits too).
    for (int i = 0; i < 6; ++i) {
        auto* raccourci = new QShortcut(this);
        const auto chiffre = Qt::Key(Qt::Key_0 + i);
        raccourci->setKeys({QKeySequence(chiffre), QKeySequence(Qt::KeypadModifier | chiffre)});
        connect(raccourci, &QShortcut::activated, this, [this, i] { Alveole_Click(i); });
    }
}

void Form1::Form_Load()
{
    // Who plays is known before the first game starts: a second person who
    // opens it must not find the computer's opening move played.
    if (preferences_ && preferences_->Booleen(platform::cles::DeuxJoueurs, false))
        partie_.ChoisirJoueurs(game::DeuxPersonnes);
    images_ = ImagesAlveoles(ChoisirCheminImages(QDir::currentPath(), repertoireDonnees_));
    // The look the user chose, or at a first start the desktop's.
    const QString apparence =
        preferences_ ? preferences_->Texte(platform::cles::Apparence, QString()) : QString();
    if (apparence == QLatin1String("contraste") || (apparence.isEmpty() && ContrasteDuBureau())) {
        images_.setApparence(Apparence::Contraste);
        apparenceContraste->setChecked(true);
        static_cast<Fond*>(centralWidget())->recharger();
    }
    chargerIconesGlisser();
    partie_.Demarrage(preferences_ ? ReglagesGardes(*preferences_)
                                   : game::Partie::ReglagesParDefaut());
    // The date placeholder must not be seen: show the real one at once
    // rather than at the first tick.
    partie_.MaJHeure();
    Timer1->start();
}

// ---------------------------------------------------------------------------
// Commands

void Form1::Demarrer_Click()
{
    if (!quitterAmi(true)) return;
    partie_.NouvellePartie();
}

void Form1::menuPN_Click()
{
    if (!quitterAmi(true)) return;
    partie_.NouvellePartie();
}

void Form1::menuPF_Click()
{
    ouvrirDialogueAmi(nullptr);
}

void Form1::JouerAvecAmi(const ChoixAmi& choix)
{
    ouvrirDialogueAmi(&choix);
}

void Form1::ouvrirDialogueAmi(const ChoixAmi* lancer)
{
    if (!quitterAmi(true)) return;
    DialogueAmi dialogue(partie_.LireReglages().Niveau, preferences_.get(), this);
    if (lancer) dialogue.Lancer(*lancer);
    if (dialogue.exec() != QDialog::Accepted) return;
    if (net::LienAmi* lien = dialogue.PrendreLien()) commencerAmi(lien, dialogue.choix());
}

void Form1::commencerAmi(net::LienAmi* lien, const ChoixAmi& choix)
{
    reglagesAvantAmi_ = partie_.LireReglages();
    joueursAvantAmi_ = partie_.JoueursChoisis();
    ami_ = std::make_unique<PartieAmi>(std::unique_ptr<net::LienAmi>(lien), choix, this);
    connect(ami_.get(), &PartieAmi::EtatChange, this, &Form1::mettreAJourCommandes);
    PartieAmi::Crochets c;
    c.commencer = [this](bool moiDAbord, std::unique_ptr<net::JoueurAmi> joueur) {
        // Nobody that plays by itself is asked in the game being left, whose
        // moves would go to the friend: the computer takes this player's row
        // only in the new game.
        partie_.ChoisirJoueurs(game::ContreOrdinateur);
        partie_.ImposerJoueur(game::Cote::C, std::move(joueur));
        partie_.ChoisirNomAmi(ami_->nomAmi());
        game::Reglages r = partie_.LireReglages();
        // Network play of Paramètres stays off meanwhile: the two do not mix.
        r.JeuReseau = false;
        r.CalculateurCommence = !moiDAbord;
        partie_.ChangerReglages(r);
        partie_.NouvellePartie();
        if (ami_->choix().joueur != ChoixAmi::Joueur::Moi)
            partie_.ChoisirJoueurs(
                game::Joueurs{game::GenreJoueur::Ordinateur, game::GenreJoueur::Ordinateur});
        mettreAJourCommandes();
    };
    c.reprendre = [this](int n) { partie_.ReprendreCoups(n); };
    // The game is over there: nothing more is played here either, and the
    // clocks stop as at the end of any game.
    c.abandon = [this](bool) { partie_.ArreterPendules(); };
    c.fin = [this] {
        partie_.Interrompre();
        mettreAJourCommandes();
    };
    ami_->ChoisirCrochets(c);
    // A game over by its rules: the one who waits starts the next once the
    // result box, opened just after, has been closed.
    connect(&partie_, &game::Partie::PartieFinie, ami_.get(), [this] {
        QTimer::singleShot(0, ami_.get(), [this] {
            apresAnnonce([ami = QPointer<PartieAmi>(ami_.get())] {
                if (ami) ami->PartieTerminee();
            });
        });
    });
    // Maître plays for this player only when chosen; the level otherwise.
    partie_.ChoisirMaitre(nullptr);
    if (choix.joueur == ChoixAmi::Joueur::Maitre)
        preparerMaitre([this](engine::Maitre* maitre) {
            if (ami_) partie_.ChoisirMaitre(maitre);
        });
    ami_->Demarrer();
    mettreAJourCommandes();
}

bool Form1::quitterAmi(bool demander)
{
    if (!ami_) return true;
    if (demander && ami_->enCours()) {
        QMessageBox question(QMessageBox::Question, tr("Partie avec un ami"),
                             tr("Quitter la partie avec %1 ?").arg(ami_->nomAmi()),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setTextFormat(Qt::PlainText);
        question.button(QMessageBox::Yes)->setText(tr("&Quitter"));
        question.button(QMessageBox::No)->setText(tr("&Rester"));
        if (question.exec() != QMessageBox::Yes) return false;
    }
    ami_->Quitter();
    ami_.reset();
    partie_.Interrompre();
    partie_.ImposerJoueur(game::Cote::C, nullptr);
    partie_.ChoisirNomAmi(QString());
    partie_.ChangerReglages(reglagesAvantAmi_);
    partie_.ChoisirJoueurs(joueursAvantAmi_);
    partie_.ChoisirMaitre(menuOM->isChecked() && adversaireMaitre_ ? adversaireMaitre_->maitre()
                                                                   : nullptr);
    mettreAJourCommandes();
    return true;
}

void Form1::menuPB_Click()
{
    if (ami_) ami_->Abandonner();
}

void Form1::closeEvent(QCloseEvent* e)
{
    if (!quitterAmi(true)) {
        e->ignore();
        return;
    }
    garderTaille();
    QMainWindow::closeEvent(e);
}

void Form1::menuPQ_Click()
{
    close();
}

void Form1::menuPA_Click()
{
    // With a friend, the take-back is asked; it is done once agreed.
    if (ami_ && ami_->enCours())
        ami_->DemanderAnnulation();
    else
        partie_.AnnulerCoup();
}

void Form1::menuPR_Click()
{
    partie_.RefaireCoup();
}

void Form1::menuPC_Click()
{
    partie_.Conseil();
}

void Form1::menuPH_Click()
{
    if (!historique_) {
        historique_ = new FenetreHistorique(this);
        historique_->afficher(partie_.historique(), partie_.JoueursEnJeu().DeuxPersonnes(),
                             partie_.NomAmi());
        // Beside the board rather than over it, as far as the screen allows.
        historique_->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    historique_->show();
    historique_->raise();
    historique_->activateWindow();
}

void Form1::menuPO_Click()
{
    const QString chemin = QFileDialog::getOpenFileName(
        this, tr("Ouvrir une partie"), dossierParties_,
        tr("Parties d'Irokan (*%1);;Tous les fichiers (*)").arg(game::ExtensionPartie));
    if (chemin.isEmpty()) return;
    dossierParties_ = QFileInfo(chemin).absolutePath();
    ouvrirFichier(chemin);
}

void Form1::menuPE_Click()
{
    QFileDialog dialogue(this, tr("Enregistrer la partie"),
                         QDir(dossierParties_).filePath(tr("partie%1").arg(game::ExtensionPartie)),
                         tr("Parties d'Irokan (*%1)").arg(game::ExtensionPartie));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix to a name typed without it, so that it asks
    // before replacing the very file that will be written.
    dialogue.setDefaultSuffix(QString::fromLatin1(game::ExtensionPartie).mid(1));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
    const QString chemin = dialogue.selectedFiles().constFirst();
    dossierParties_ = QFileInfo(chemin).absolutePath();
    partie_.EnregistrerFichier(chemin);
}

bool Form1::ouvrirFichier(const QString& chemin)
{
    return partie_.OuvrirFichier(chemin);
}

void Form1::mettreAJourCommandes()
{
    const bool libre = !partie_.Occupee();
    menuPA->setEnabled(ami_ && ami_->enCours() ? ami_->PeutAnnuler() && libre
                                               : partie_.PeutAnnuler());
    menuPB->setVisible(ami_ != nullptr);
    menuPB->setEnabled(ami_ && ami_->PeutAbandonner());
    // The editor and two players at one machine would break the game the
    // friend sees.
    menuOS->setEnabled(!ami_);
    menuPR->setEnabled(partie_.PeutRefaire());
    menuPC->setEnabled(partie_.PeutConseiller());
    menuPO->setEnabled(partie_.PeutOuvrir());
    menuPE->setEnabled(libre);
    // Network play stays the peer against this copy's computer.
    menuOD->setEnabled(!partie_.LireReglages().JeuReseau && !ami_);
    menuOD->setChecked(partie_.JoueursChoisis().DeuxPersonnes());
    afficherNoms();
}

void Form1::menuOP_Click()
{
    // The dialog keeps what the user changes, when it changes.
    FormP dialogue(partie_, this, preferences_.get());
    bloquerLaFenetreDuJeu(dialogue);
    dialogue.exec();
}

void Form1::menuOS_Click()
{
    // A move received from the peer meanwhile would be overwritten by OK:
    // hold datagrams until the editor has closed.
    udpPeer.retenir(true);
    {
        FormS dialogue(partie_, images_,
                       QDir(repertoireDonnees_).filePath(QStringLiteral("fond_special.BMP")), this);
        bloquerLaFenetreDuJeu(dialogue);
        dialogue.exec();
    }
    for (int i = 0; i < 12; ++i)
        partie_.Maj(qint16(i));
    udpPeer.retenir(false);
}

void Form1::setAdversaireMaitre(std::unique_ptr<AdversaireMaitre> adversaire)
{
    adversaireMaitre_ = std::move(adversaire);
}

void Form1::menuOM_Click(bool coche)
{
    if (preferences_) preferences_->EcrireBooleen(platform::cles::AdversaireMaitre, coche);
    if (!coche) {
        partie_.ChoisirMaitre(nullptr);
        return;
    }
    preparerMaitre([this](engine::Maitre* maitre) {
        // Unticked while its tables were being made: the level plays.
        if (menuOM->isChecked()) partie_.ChoisirMaitre(maitre);
    });
}

void Form1::preparerMaitre(std::function<void(engine::Maitre*)> pret, bool pourAnalyse)
{
    if (!adversaireMaitre_)
        adversaireMaitre_ = std::make_unique<AdversaireMaitre>(repertoireDonnees_);
    if (adversaireMaitre_->maitre()) {
        pret(adversaireMaitre_->maitre());
        return;
    }
    // The progress dialog holds the window only once it shows, a moment after
    // the tables have begun. Until Maître is ready the match waits as during
    // a move: the clicks and keys on the board are played then, in order,
    // against Maître; the menus, the commands and the window's close act at
    // once.
    adversaireMaitre_->Preparer(
        this,
        [pret = std::move(pret), retenue = partie_.Retenir()](engine::Maitre* maitre) mutable {
            pret(maitre);
            retenue.reset();
        },
        pourAnalyse);
}

void Form1::reprendreMaitre()
{
    if (!preferences_ || !preferences_->Booleen(platform::cles::AdversaireMaitre, false)) return;
    menuOM->setChecked(true);
    menuOM_Click(true);
}

void Form1::menuOA_Click(bool coche)
{
    if (preferences_) preferences_->EcrireBooleen(platform::cles::Analyse, coche);
    if (!coche) {
        arreterAnalyse();
        return;
    }
    preparerMaitre([this](engine::Maitre*) { lancerAnalyse(); }, true);
}

void Form1::lancerAnalyse()
{
    if (!analyste_) {
        // The analysis reads Maître's endgame tables, made once for both:
        // read-only, they serve two searches at once.
        analyste_ = new Analyste(this);
        analyste_->utiliserFinales(adversaireMaitre_->finales());
        connect(analyste_, &Analyste::valeurs, this,
                [this](const engine::ResultatAnalyse& r) { afficherValeurs(r); });
        // Its own tables, which tell by how much an endgame is won, come
        // later: the analysis runs without them meanwhile, and starts again
        // with each new set.
        tablesAnalyse_ = new TablesAnalyse(
            adversaireMaitre_->repertoireDonnees(), adversaireMaitre_->repertoireCache(),
            platform::ChercherProgrammeFinales(QCoreApplication::applicationDirPath()),
            adversaireMaitre_->grainesMax(), this);
        connect(tablesAnalyse_, &TablesAnalyse::pretes, this,
                [this](std::shared_ptr<const engine::FinalesComptees> tables) {
                    analyste_->utiliserFinales(std::move(tables));
                    analyseAffichee_ = false;
                    mettreAJourAnalyse();
                });
        IndicateurTables::Poser(tablesAnalyse_, centralWidget());
        tablesAnalyse_->lancer();
    }
    mettreAJourAnalyse();
}

void Form1::reprendreAnalyse()
{
    if (!preferences_ || !preferences_->Booleen(platform::cles::Analyse, false)) return;
    menuOA->setChecked(true);
    menuOA_Click(true);
}

void Form1::mettreAJourAnalyse()
{
    // Only for a person to move, the match at rest, outside network play:
    // when the hint may be asked, and no dialog over the window.
    if (!analyste_ || !menuOA->isChecked() || fenetreBloquee_ || !partie_.PeutConseiller()) {
        arreterAnalyse();
        return;
    }
    Analyste::Position p;
    for (int i = 0; i < 12; ++i)
        p.cases[i] = partie_.Etat().Grille[i];
    p.prisesH = partie_.Etat().PrisesH;
    p.prisesC = partie_.Etat().PrisesC;
    p.sansPrise = partie_.Etat().NbCoupsSansPrise;
    p.trait = partie_.Etat().Trait == game::Cote::H ? engine::Trait::Bas : engine::Trait::Haut;
    // The values shown, or on their way, are this position's already.
    if (analyseAffichee_ && analyste_->position() == p) return;
    arreterAnalyse();
    analyseAffichee_ = true;
    analyste_->lancer(p, dureeAnalyseMs_);
}

void Form1::arreterAnalyse()
{
    if (analyste_) analyste_->arreter();
    analyseAffichee_ = false;
    for (AlveoleVue* a : Alveole)
        a->setValeur(std::nullopt);
}

void Form1::afficherValeurs(const engine::ResultatAnalyse& r)
{
    if (!analyseAffichee_) return;
    const int debut = analyste_->position().trait == engine::Trait::Bas ? 0 : 6;
    int meilleure = std::numeric_limits<int>::min();
    for (const engine::ValeurCoup& v : r.coups)
        if (v.jouable) meilleure = std::max(meilleure, v.valeur);
    for (int i = 0; i < 12; ++i) {
        const int k = i - debut;
        if (k < 0 || k >= 6 || !r.coups[k].jouable) {
            Alveole[i]->setValeur(std::nullopt);
            continue;
        }
        const engine::ValeurCoup& v = r.coups[k];
        Alveole[i]->setValeur(AlveoleVue::Valeur{v.valeur, v.exacte, v.valeur == meilleure});
    }
}

bool Form1::event(QEvent* e)
{
    // A dialog or a message box over the window is a command under way:
    // the analysis waits for it to close.
    if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked) {
        fenetreBloquee_ = e->type() == QEvent::WindowBlocked;
        mettreAJourAnalyse();
    }
    return QMainWindow::event(e);
}

void Form1::menuOD_Click(bool coche)
{
    if (preferences_) preferences_->EcrireBooleen(platform::cles::DeuxJoueurs, coche);
    partie_.ChoisirJoueurs(coche ? game::DeuxPersonnes : game::ContreOrdinateur);
}

void Form1::afficherNoms()
{
    const bool deux = partie_.JoueursEnJeu().DeuxPersonnes();
    const QString bas = deux ? tr("Joueur 1") : tr("Vous");
    // A friend's name is shown as it is, never as markup.
    const QString haut = !partie_.NomAmi().isEmpty() ? partie_.NomAmi()
                         : deux                      ? tr("Joueur 2")
                                                     : tr("Irokan ");
    // The names follow their rows when these are exchanged: the exchange
    // swaps the two labels' texts, not the labels.
    EtiquetteNom* etiquetteBas = Label2[rangeesEchangees_ ? 1 : 0];
    EtiquetteNom* etiquetteHaut = Label2[rangeesEchangees_ ? 0 : 1];
    if (etiquetteBas->text() == bas && etiquetteHaut->text() == haut) return;
    etiquetteBas->setText(bas);
    etiquetteHaut->setText(haut);
    // The pits, scores and clocks are read with their player's name.
    nommerPourLecteurs();
}

void Form1::menuOE_Click()
{
    EchangerRangees();
}

void Form1::Label2_DragDrop(int Index, int source)
{
    if (source != Index) EchangerRangees();
}

void Form1::EchangerRangees()
{
    // A change of layout: the pits, the score boxes and the clocks take each
    // other's places; the name labels stay and exchange their texts.
    rangeesEchangees_ = !rangeesEchangees_;
    disposer();
    const QString texte = Label2[0]->text();
    Label2[0]->setText(Label2[1]->text());
    Label2[1]->setText(texte);
    if (preferences_)
        preferences_->EcrireBooleen(platform::cles::RangeesEchangees, rangeesEchangees_);
    nommerPourLecteurs();
}

QString Form1::nomJoueur(game::Cote cote) const
{
    // The two name labels stay in place and exchange their texts when the
    // rows are exchanged.
    const bool enBas = (cote == game::Cote::H) != rangeesEchangees_;
    return Label2[enBas ? 0 : 1]->text().trimmed();
}

void Form1::nommerControles()
{
    // Names are for the program and its tests only: a screen reader reads the
    // accessible names that nommerPourLecteurs gives.
    for (int i = 0; i < 12; ++i) {
        Alveole[i]->setObjectName(QStringLiteral("Alveole%1").arg(i));
        Numcase[i]->setObjectName(QStringLiteral("Numcase%1").arg(i));
    }
    for (int i = 0; i < 3; ++i)
        Label2[i]->setObjectName(QStringLiteral("Label2%1").arg(i));
    const std::pair<QObject*, const char*> controles[] = {
        {FenScoreH, "FenScoreH"},
        {FenScoreC, "FenScoreC"},
        {PenduleH, "PenduleH"},
        {PenduleC, "PenduleC"},
        {Heure, "Heure"},
        {Label1, "Label1"},
        {Demarrer, "Demarrer"},
        {Musique, "Musique"},
        {Timer1, "Timer1"},
        {menuPF, "menuPF"},
        {menuPB, "menuPB"},
        {menuP_, "menuP"},
        {menuPN, "menuPN"},
        {menuPA, "menuPA"},
        {menuPR, "menuPR"},
        {menuPC, "menuPC"},
        {menuPH, "menuPH"},
        {menuPO, "menuPO"},
        {menuPE, "menuPE"},
        {menuPQ, "menuPQ"},
        {menuO_, "menuO"},
        {menuOP, "menuOP"},
        {menuOE, "menuOE"},
        {menuOS, "menuOS"},
        {menuOM, "menuOM"},
        {menuOA, "menuOA"},
        {menuOD, "menuOD"},
        {menuOF, "menuOF"},
        {menuOR, "menuOR"},
        {apparenceBois, "apparenceBois"},
        {apparenceContraste, "apparenceContraste"},
        {menuOL, "menuOL"},
        {languesOL, "languesOL"},
        {menuI_, "menuI"},
        {menuIR, "menuIR"},
        {menuIA, "menuIA"},
    };
    for (const auto& [controle, nom] : controles)
        controle->setObjectName(QLatin1String(nom));
}

void Form1::nommerPourLecteurs()
{
    // What a screen reader reads of the board: each pit says whose row it
    // is, the score boxes and the clocks whose they are. Qt tells every
    // setting of a name, even the same: only changes are set, so that the
    // boxes are not read again at each tick of the clocks.
    auto nommer = [](QWidget* w, const QString& nom) {
        if (w->accessibleName() != nom) w->setAccessibleName(nom);
    };
    for (int i = 0; i < 12; ++i)
        Alveole[i]->setJoueur(nomJoueur(i < 6 ? game::Cote::H : game::Cote::C));
    for (const game::Cote cote : {game::Cote::H, game::Cote::C}) {
        //: Read by screen readers: %1 is a player's name, %2 the seeds captured.
        nommer(score(cote),
               tr("Graines prises par %1 : %2").arg(nomJoueur(cote), score(cote)->text()));
        //: Read by screen readers: %1 is a player's name, %2 the time on the clock.
        nommer(pendule(cote), tr("Pendule (%1) : %2").arg(nomJoueur(cote), pendule(cote)->text()));
    }
    //: Read by screen readers: %1 is the date and time shown.
    nommer(Heure, tr("Date et heure : %1").arg(Heure->text()));
}

void Form1::menuIR_Click()
{
    CDAide.setFichierAide(fichierAide());
    CDAide.setCommandeAide(1);
    CDAide.setContexteAide(1);
    CDAide.afficherAide();
}

QString Form1::fichierAide() const
{
    return platform::FichierAide(platform::LangueInstallee(),
                                 {QDir::currentPath(), repertoireDonnees_});
}

QString Form1::TexteAPropos()
{
    const QStringList lignes = {
        tr("Irokan    Version 3.02"),
        tr("Contact: (pour critiques, encouragements, chèques, espèces, etc...)"),
        tr("L'équipe Irokan"),
        tr("Irokan, jeu d'awalé contre l'ordinateur, en français"),
        tr("Sources : le dépôt git du projet Irokan"),
        tr("E-mail : irokan@example.org"),
    };
    return lignes.join(QStringLiteral("\r\n\r\n"));
}

void Form1::menuIA_Click()
{
    // The licence follows the contact details, after an empty line.
    QString texte = TexteAPropos() + QStringLiteral("\r\n\r\n") + platform::LigneLicence();
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Message(texte, QStringLiteral("Irokan"));
}

void Form1::Alveole_Click(int Index)
{
    // Between two games with a friend, or once the friend is gone, the board
    // only shows the game.
    if (ami_ && !(ami_->enCours() && ami_->lien()->partieEnCours())) return;
    // While a take-back is asked, the friend's answer comes first.
    if (ami_ && (ami_->lien()->annulationDemandee() || ami_->lien()->annulationAttendue())) return;
    partie_.Alveole_Click(qint16(Index));
}

void Form1::Timer1_Timer()
{
    partie_.Timer1_Timer();
}

void Form1::Musique_Play()
{
    Musique->setCommande(QStringLiteral("Close"));
    Musique->setNotifier(false);
    Musique->setAttendre(true);
    Musique->setCommande(QStringLiteral("Open"));
    Musique->setPlayDisponible(false);
    Musique->setStopDisponible(true);
}

void Form1::Musique_Stop()
{
    Musique->setCommande(QStringLiteral("Close"));
    Musique->setPlayDisponible(true);
    Musique->setStopDisponible(false);
}

// ---------------------------------------------------------------------------
// What the match asks of its window

QString Form1::AfficherAlveole(int ind, int graines, bool capture)
{
    // Whatever changes the board (a new game, a take-back, the editor), the
    // values of the position that was there go before it is drawn.
    if (analyseAffichee_ && graines != analyste_->position().cases[ind]) arreterAnalyse();
    return Alveole[ind]->afficher(images_, graines, capture) ? QString()
                                                             : images_.fichier(graines, capture);
}

QLineEdit* Form1::score(game::Cote cote) const
{
    return cote == game::Cote::H ? FenScoreH : FenScoreC;
}

QLabel* Form1::pendule(game::Cote cote) const
{
    return cote == game::Cote::H ? PenduleH : PenduleC;
}

void Form1::EcrireScore(game::Cote cote, const QString& texte)
{
    score(cote)->setText(texte);
    nommerPourLecteurs();
}

void Form1::RepeindreScore(game::Cote cote)
{
    score(cote)->repaint();
}

void Form1::AfficherPendule(game::Cote cote, const QString& texte, quint32 couleur)
{
    QLabel* l = pendule(cote);
    l->setText(texte);
    QColor c = QColor::fromRgb(couleur);
    // In high contrast the clocks' colours read on black and apart for
    // everyone.
    if (images_.apparence() == Apparence::Contraste) {
        namespace cc = dessin::CouleursContraste;
        c = couleur == game::Couleur14   ? cc::PenduleEnMarche
            : couleur == game::Couleur12 ? cc::Fini
                                         : cc::PenduleArretee;
    }
    colorer(l, QPalette::WindowText, c);
    nommerPourLecteurs();
    l->repaint();
}

void Form1::AfficherHeure(const QString& texte)
{
    Heure->setText(texte);
    nommerPourLecteurs();
    // A long date form may need more room than designed: grow to the right,
    // where the label has free space, rather than cut the time off.
    const int voulu = Heure->fontMetrics().horizontalAdvance(texte) + 4;
    Heure->resize(qMax(versEcran(HeureTwips).width(), voulu), Heure->height());
    Heure->repaint();
}

void Form1::Message(const QString& texte, const QString& titre)
{
    QMessageBox boite(QMessageBox::NoIcon, titre, texte, QMessageBox::Ok, this);
    TenirLeTitre(boite);
    bloquerLaFenetreDuJeu(boite);
    boite.exec();
}

void Form1::Annoncer(const QString& texte, const QString& titre, const QString& explication,
                     std::function<void()> fin)
{
    // The move's flow goes on when the box is closed.
    montrerBoite({texte, titre, explication, std::move(fin), true, nullptr});
}

void Form1::montrerBoite(BoiteAOuvrir boite)
{
    boites_.push_back(std::move(boite));
    if (!boite_) ouvrirBoiteSuivante();
}

void Form1::ouvrirBoiteSuivante()
{
    if (boite_ || boites_.empty()) return;
    ouverte_ = std::move(boites_.front());
    boites_.pop_front();
    // Opened, not run: the window keeps drawing and its clocks counting
    // while the box waits.
    auto* boite =
        new QMessageBox(QMessageBox::NoIcon, ouverte_.titre, ouverte_.texte, QMessageBox::Ok, this);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    if (!ouverte_.explication.isEmpty()) boite->setAccessibleDescription(ouverte_.explication);
    TenirLeTitre(*boite);
    bloquerLaFenetreDuJeu(*boite);
    connect(boite, &QMessageBox::finished, this, [this] {
        boite_ = nullptr;
        BoiteAOuvrir fermee = std::move(ouverte_);
        ouverte_ = {};
        // A click that waited for this box is played now; refused in its
        // turn, its box takes its place in the line.
        fermee.retenue.reset();
        if (fermee.fin) fermee.fin();
        ouvrirBoiteSuivante();
    });
    boite_ = boite;
    boite->open();
}

void Form1::fermerBoites()
{
    boites_.clear();
    supprimerBoiteOuverte();
}

void Form1::supprimerBoiteOuverte()
{
    // Deleted without its end: what it would have done once closed is dropped.
    if (boite_) {
        disconnect(boite_, &QMessageBox::finished, this, nullptr);
        delete boite_;
    }
    ouverte_ = {};
}

void Form1::apresAnnonce(std::function<void()> fin)
{
    // After the last result shown or waiting to be, else at once.
    BoiteAOuvrir* resultat = boite_ && ouverte_.resultat ? &ouverte_ : nullptr;
    for (auto b = boites_.rbegin(); !resultat && b != boites_.rend(); ++b)
        if (b->resultat) resultat = &*b;
    if (!resultat) {
        fin();
        return;
    }
    resultat->fin = [avant = std::move(resultat->fin), fin = std::move(fin)] {
        if (avant) avant();
        fin();
    };
}

void Form1::Animer(const game::Animation& animation, std::function<void()> fin)
{
    // A move shown while the window is being made would be seen by nobody,
    // and would hold the window back: it waits for the window to be shown.
    if (!construite_ && !montree_) {
        animationEnAttente_ = animation;
        finEnAttente_ = std::move(fin);
        return;
    }
    // Any other move replaces one still waiting.
    animationEnAttente_.clear();
    finEnAttente_ = nullptr;
    // A move can be taken back from its start.
    mettreAJourCommandes();
    // Played on a timer: the window repaints, moves and opens its menus
    // while the seeds go round. The user's input to the board waits until
    // the move has ended, the match being busy.
    animateur_->jouer(animation, std::move(fin));
}

void Form1::Marquer(game::Marque marque, int alveole)
{
    for (int i = 0; i < 12; ++i) {
        if (marque == game::Marque::Conseil)
            Alveole[i]->setConseil(i == alveole);
        else
            Alveole[i]->setDernierCoup(i == alveole);
    }
}

void Form1::Occupation(bool occupee)
{
    // A move, an exchange or a search starts: the analysis stops at once and
    // its values, of a position about to change, go.
    if (occupee) arreterAnalyse();
    // A move of the peer never cuts into one being played: the ones the link
    // has already read wait with those still in the socket.
    udpPeer.retenir(occupee);
    mettreAJourCommandes();
}

void Form1::Interrompre()
{
    // Dropped ends release what they held: the match is at rest after this.
    animationEnAttente_.clear();
    finEnAttente_ = nullptr;
    animateur_->arreter();
    reflexion_->arreter();
    // The result of a game being left: its box goes too, its end dropped.
    std::erase_if(boites_, [](const BoiteAOuvrir& b) { return b.resultat; });
    if (boite_ && ouverte_.resultat) {
        supprimerBoiteOuverte();
        ouvrirBoiteSuivante();
    }
}

void Form1::ArreterReflexion()
{
    reflexion_->arreter();
}

void Form1::PartieChangee()
{
    mettreAJourCommandes();
    // After the names, which the players chosen may just have changed.
    annonceur_->suivre(partie_.historique(), [this](game::Cote cote) {
        const game::Joueurs joueurs = partie_.JoueursEnJeu();
        return Annonceur::Joueur{nomJoueur(cote),
                                 joueurs.Personne(cote) && !joueurs.DeuxPersonnes()};
    });
    mettreAJourAnalyse();
    if (historique_)
        historique_->afficher(partie_.historique(), partie_.JoueursEnJeu().DeuxPersonnes(),
                             partie_.NomAmi());
}

void Form1::Reflechir(std::function<qint16(const std::atomic<bool>*)> recherche,
                      std::function<void(qint16)> fin)
{
    // The search runs on a worker so that the window keeps drawing and its
    // clocks keep counting; the user's input and the peer's moves wait
    // meanwhile, as during a move, since the match is busy.
    reflexion_->lancer(std::move(recherche), std::move(fin));
}

QDateTime Form1::Maintenant() const
{
    return QDateTime::currentDateTime();
}

void Form1::chargerIconesGlisser()
{
    // A missing icon leaves that label with a plain drag.
    const QPixmap haut = ChargerImage(images_.chemin() + QStringLiteral("Arw02up.ico"));
    const QPixmap bas = ChargerImage(images_.chemin() + QStringLiteral("Arw02dn.ico"));
    if (!haut.isNull()) Label2[0]->setIconeGlisser(haut);
    if (!bas.isNull()) Label2[1]->setIconeGlisser(bas);
}

// ---------------------------------------------------------------------------
// The board at any size

int Form1::placer(QWidget* controle, QRect twips, qreal points, bool gras)
{
    places_.push_back({controle, twips, points, gras, -1});
    return int(places_.size()) - 1;
}

QRect Form1::versEcran(const QRect& twips) const
{
    // Edges are rounded rather than sizes, so that controls that touch at
    // the designed size still touch.
    const auto x = [this](int t) { return t * echelle_ / TwipsParPixel; };
    return QRect(
        QPoint(qRound(origine_.x() + x(twips.left())), qRound(origine_.y() + x(twips.top()))),
        QSize(qRound(x(twips.width())), qRound(x(twips.height()))));
}

void Form1::disposer()
{
    auto* fond = static_cast<Fond*>(centralWidget());
    const QSize dessin = TailleTwips(8955, 6345);
    const QSize taille = fond->size().expandedTo(dessin);
    echelle_ = qMax(1.0, qMin(qreal(taille.width()) / dessin.width(),
                              qreal(taille.height()) / dessin.height()));
    const QSizeF plateau = QSizeF(dessin) * echelle_;
    origine_ =
        QPointF((taille.width() - plateau.width()) / 2, (taille.height() - plateau.height()) / 2);
    fond->setPlateau(QRectF(origine_, plateau).toRect());

    for (const Place& place : places_) {
        const bool echange = rangeesEchangees_ && place.partenaire >= 0;
        const QRect ecran = versEcran(echange ? places_[place.partenaire].twips : place.twips);
        if (auto* alveole = qobject_cast<AlveoleVue*>(place.controle)) {
            alveole->setFixedSize(ecran.size());
            alveole->move(ecran.topLeft());
        } else {
            place.controle->setGeometry(ecran);
        }
        if (place.points > 0) {
            QFont police = place.controle->font();
            police.setPointSizeF(place.points * echelle_);
            police.setBold(place.gras);
            place.controle->setFont(police);
        }
    }
    ajusterPolice(Demarrer, PoliceSans(8.25 * echelle_));
    // The tables' progress keeps to the top right of the board.
    const QRect surPlateau = fond->plateau();
    if (auto* indicateur =
            fond->findChild<IndicateurTables*>(QString(), Qt::FindDirectChildrenOnly))
        indicateur->move(surPlateau.left() + surPlateau.width() - indicateur->width() - 6,
                         surPlateau.top() + 4);
    const int voulu = Heure->fontMetrics().horizontalAdvance(Heure->text()) + 4;
    Heure->resize(qMax(Heure->width(), voulu), Heure->height());

    // The pictures of the designed size are files, read at once; others are
    // drawn once the size has stayed still a moment.
    const QSize pixels = (QSizeF(Alveole[0]->size()) * devicePixelRatioF()).toSize();
    if (pixels == tailleImages_) return;
    if (echelle_ == 1.0)
        redessinerImages();
    else
        redessin_->start();
    fond->update();
}

void Form1::redessinerImages()
{
    redessin_->stop();
    tailleImages_ = (QSizeF(Alveole[0]->size()) * devicePixelRatioF()).toSize();
    static_cast<Fond*>(centralWidget())->recharger();
    for (AlveoleVue* a : Alveole)
        a->recharger();
}

void Form1::menuOF_Click(bool coche)
{
    if (coche == isFullScreen()) {
        menuOF->setChecked(coche);
        return;
    }
    if (coche) {
        maximiseeAvantPleinEcran_ = isMaximized();
        showFullScreen();
    } else if (maximiseeAvantPleinEcran_) {
        showMaximized();
    } else {
        showNormal();
    }
}

void Form1::menuOR_Click(QAction* apparence)
{
    const bool contraste = apparence == apparenceContraste;
    if (preferences_)
        preferences_->EcrireTexte(platform::cles::Apparence,
                                  contraste ? QStringLiteral("contraste") : QStringLiteral("bois"));
    appliquerApparence(contraste ? Apparence::Contraste : Apparence::Bois);
}

void Form1::appliquerApparence(Apparence apparence)
{
    images_.setApparence(apparence);
    (apparence == Apparence::Contraste ? apparenceContraste : apparenceBois)->setChecked(true);
    for (int i = 0; i < 12; ++i)
        Alveole[i]->afficher(images_, Alveole[i]->graines());
    static_cast<Fond*>(centralWidget())->recharger();
    partie_.AfficherPenduleH();
    partie_.AfficherPenduleC();
}

void Form1::garderTaille()
{
    if (!preferences_) return;
    namespace cles = platform::cles;
    // The size of the window as it is when neither maximised nor full
    // screen, so that it comes back to it.
    const QSize taille = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
    if (taille.isValid()) {
        preferences_->EcrireEntier(cles::LargeurFenetre, taille.width());
        preferences_->EcrireEntier(cles::HauteurFenetre, taille.height());
    }
    preferences_->EcrireBooleen(cles::FenetreMaximisee,
                                isMaximized() || (isFullScreen() && maximiseeAvantPleinEcran_));
    preferences_->EcrireBooleen(cles::PleinEcran, isFullScreen());
}

void Form1::reprendreTaille()
{
    if (!preferences_) return;
    namespace cles = platform::cles;
    const QSize minimum = minimumSize();
    const int largeur =
        preferences_->Entier(cles::LargeurFenetre, minimum.width(), 1 << 16, minimum.width());
    const int hauteur =
        preferences_->Entier(cles::HauteurFenetre, minimum.height(), 1 << 16, minimum.height());
    resize(largeur, hauteur);
    maximiseeAvantPleinEcran_ = preferences_->Booleen(cles::FenetreMaximisee, false);
    Qt::WindowStates etat = windowState();
    if (maximiseeAvantPleinEcran_) etat |= Qt::WindowMaximized;
    if (preferences_->Booleen(cles::PleinEcran, false)) etat |= Qt::WindowFullScreen;
    setWindowState(etat);
}

} // namespace irokan::ui
