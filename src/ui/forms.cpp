#include "ui/forms.h"

#include "game/partie.h"
#include "ui/alveolevue.h"
#include "ui/chargementimage.h"
#include "ui/mesures.h"
#include "ui/navigationplateau.h"
#include "ui/polices.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace irokan::ui {

namespace {

// Left edges, in twips, of the six screen columns, for the pictures and for
// the number labels centred above or below them.
constexpr std::array<int, 6> GaucheAlveole{360, 1680, 3000, 4320, 5640, 6960};
constexpr std::array<int, 6> GaucheNumcase{720, 2040, 3360, 4680, 6000, 7320};
constexpr int HautAlveoleC = 1560;
constexpr int HautAlveoleH = 3120;
constexpr int HautNumcaseC = 1200;
constexpr int HautNumcaseH = 4320;

constexpr int MaxGraines = 24;

constexpr qreal PointsParDefaut = 8.25;

// The screen column of a pit: the bottom row runs left to right from pit 0,
// the top row right to left from pit 6, so that the numbers turn
// counter-clockwise as the seeds are sown.
int colonne(int pit)
{
    return pit < 6 ? pit : 11 - pit;
}

QLabel* nomJoueur(QWidget* parent, const QString& texte, int haut)
{
    auto* l = new QLabel(texte, parent);
    l->setGeometry(RectTwips(2520, haut, 3495, 615));
    l->setFont(PoliceSans(24, true));
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

} // namespace

FormS::FormS(game::Partie& partie, const ImagesAlveoles& images, const QString& fichierFond,
             QWidget* parent)
    : DialogueSansTouches(parent), partie_(partie), images_(images)
{
    setFont(PoliceSans(PointsParDefaut));
    setFixedSize(TailleTwips(8730, 6210));
    if (!fichierFond.isEmpty()) {
        fond_ = ChargerImage(fichierFond);
    }
    creerControles();
    retraduire();
    charger();
}

void FormS::retraduire()
{
    setWindowTitle(tr("Configuration Spéciale"));
    Label2[1]->setText(tr("Irokan "));
    Label2[0]->setText(tr("Vous"));
    OK->setText(tr("OK"));
    Annuler->setText(tr("Annuler"));
    Label1->setText(tr("Dans chaque case, Clic gauche pour diminuer, Clic droit pour augmenter"));
    // A screen reader says whose row each pit is in, by the names shown.
    for (int i = 0; i < game::NbAlveoles; ++i)
        Alveole[i]->setJoueur(Label2[i < 6 ? 0 : 1]->text().trimmed());
}

void FormS::changeEvent(QEvent* e)
{
    DialogueSansTouches::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) retraduire();
}

void FormS::creerControles()
{
    // The layout is fixed: pits 0 to 5 stay at the bottom under "Vous" even
    // when the main window shows its rows exchanged.
    Label2[1] = nomJoueur(this, QString(), 480);
    Label2[1]->setObjectName(QStringLiteral("Label2(1)"));
    Label2[0] = nomJoueur(this, QString(), 4920);
    Label2[0]->setObjectName(QStringLiteral("Label2(0)"));

    const QFont numero = PoliceSans(13.5, true);
    for (int i = 0; i < game::NbAlveoles; ++i) {
        const int col = colonne(i);
        const bool haut = i >= 6;

        auto* n = new QLabel(QString::number(i), this);
        n->setObjectName(QStringLiteral("Numcase(%1)").arg(i));
        // Pit 6's label is narrower, as on the main window.
        n->setGeometry(RectTwips(GaucheNumcase[col], haut ? HautNumcaseC : HautNumcaseH,
                                 i == 6 ? 375 : 495, 375));
        n->setFont(numero);
        n->setAlignment(Qt::AlignCenter);
        n->setAutoFillBackground(true);
        Numcase[i] = n;

        auto* a = new AlveoleVue(i, this);
        a->setObjectName(QStringLiteral("Alveole(%1)").arg(i));
        a->move(PointTwips(GaucheAlveole[col], haut ? HautAlveoleC : HautAlveoleH));
        // The pits take part in the keyboard focus order, like the buttons.
        a->setFocusPolicy(Qt::StrongFocus);
        a->setReglable(true);
        connect(a, &AlveoleVue::appui, this, &FormS::Alveole_MouseDown);
        // The keyboard's + and - are the right and left buttons.
        connect(a, &AlveoleVue::reglage, this, [this](int index, int sens) {
            Alveole_MouseDown(index, sens > 0 ? Qt::RightButton : Qt::LeftButton);
        });
        Alveole[i] = a;
    }
    // The arrows also move along the rows; Tab keeps its order over all twelve.
    new NavigationPlateau(Alveole, false, this);

    OK = BoutonSansTouches(this, "OK", QString(), RectTwips(6120, 4680, 2055, 375));
    Annuler = BoutonSansTouches(this, "Annuler", QString(), RectTwips(6120, 5280, 2055, 375));
    connect(OK, &QPushButton::clicked, this, &FormS::OK_Click);
    connect(Annuler, &QPushButton::clicked, this, &QDialog::reject);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(RectTwips(120, 5760, 8895, 375));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setAutoFillBackground(true);

    for (int i = 11; i > 0; --i)
        setTabOrder(Alveole[i], Alveole[i - 1]);
    setTabOrder(Alveole[0], OK);
    setTabOrder(OK, Annuler);
    Alveole[11]->setFocus();
}

void FormS::charger()
{
    for (int i = 0; i < game::NbAlveoles; ++i) {
        GrilleSpeciale[i] = partie_.Etat().Grille[i];
        MajSpecial(qint16(i));
    }
}

void FormS::MajSpecial(qint16 i)
{
    // Cell 12 has no picture: it is no pit.
    if (i < 0 || i >= game::NbAlveoles) return;
    Alveole[i]->afficher(images_.fichier(GrilleSpeciale[i]), GrilleSpeciale[i]);
}

void FormS::Alveole_MouseDown(int index, Qt::MouseButton bouton)
{
    int n = GrilleSpeciale[index];
    if (bouton == Qt::LeftButton) n -= 1;
    if (bouton == Qt::RightButton) n += 1;
    // Only the pit pressed is brought within bounds, by whatever button: a
    // pit loaded with more than 24 stays as it is until it is touched.
    if (n > MaxGraines) n = MaxGraines;
    if (n < 0) n = 0;
    GrilleSpeciale[index] = qint16(n);
    MajSpecial(qint16(index));
}

void FormS::OK_Click()
{
    partie_.PoserPosition(GrilleSpeciale);
    accept();
}

void FormS::paintEvent(QPaintEvent* e)
{
    if (fond_.isNull()) {
        QDialog::paintEvent(e);
        return;
    }
    QPainter p(this);
    // The picture is made at twice the window's size for dense screens.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), fond_);
}

} // namespace irokan::ui
