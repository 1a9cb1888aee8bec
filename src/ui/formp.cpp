#include "ui/formp.h"

#include "game/nombres.h"
#include "game/partie.h"
#include "platform/preferences.h"
#include "ui/mesures.h"
#include "ui/polices.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace irokan::ui {

namespace {

const QColor BleuNuit(0, 0, 128);
const QColor JaunePale(255, 255, 128);
const QColor Rouge(255, 0, 0);

// Controls whose design gives no font use the design's default size.
constexpr qreal PointsParDefaut = 8.25;

QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte, QRect place)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setGeometry(place);
    return l;
}

void colorer(QWidget* w, const QColor& texte)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, texte);
    w->setPalette(p);
}

// The design's widths fit its own narrow face; the system sans-serif runs
// wider, so a label whose text would be cut grows to the right, as far as
// `droiteMax` (the last pixel before its neighbour, in its parent), and is
// pushed back left if it would pass it.
void tenirLeTexte(QLabel* l, int droiteMax)
{
    const int besoin = l->sizeHint().width();
    if (l->width() >= besoin) return;
    QRect r = l->geometry();
    r.setWidth(besoin);
    if (r.right() > droiteMax) r.moveRight(droiteMax);
    l->setGeometry(r);
}

// A label held in place, its neighbour on one side and the dialog's edge on
// the other, takes a smaller size of its face until its text fits in what
// is seen of it, up to `droiteMax`.
void reduireALaPlace(QLabel* l, int droiteMax)
{
    const int place = droiteMax - l->x() + 1;
    QFont police = l->font();
    while (l->sizeHint().width() > place && police.pointSizeF() > 6) {
        police.setPointSizeF(police.pointSizeF() - 0.25);
        l->setFont(police);
    }
}

// The level and time read-outs: light yellow digits on navy.
void afficheur(QLabel* l)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, BleuNuit);
    p.setColor(QPalette::WindowText, JaunePale);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(PoliceSans(13.5, true));
}

QScrollBar* curseur(QWidget* parent, const char* nom, int min, int max, int page, QRect place)
{
    auto* s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(nom));
    s->setGeometry(place);
    s->setRange(min, max);
    s->setSingleStep(1);
    s->setPageStep(page);
    // The value only counts once the thumb is let go: a drag across the
    // scale must not flash every level through the read-out and warning.
    s->setTracking(false);
    // Scroll bars invert their keys by default (Up and PageUp go towards the
    // minimum, as when scrolling a page), which on a horizontal scale makes
    // the right arrow lower the value. These are scales: right, up and
    // PageUp raise it.
    s->setInvertedControls(false);
    s->setFocusPolicy(Qt::StrongFocus);
    return s;
}

// The least thinking time, in minutes, worth giving a level: from level 7 on
// the computer's searches are slow enough to eat a short clock.
int TempsConseille(int niveau)
{
    switch (niveau) {
    case 7:
        return 3;
    case 8:
        return 10;
    case 9:
        return 20;
    default:
        return 1;
    }
}

// The warning line: empty when the time is enough.
QString Avertissement(int niveau, int temps)
{
    const int conseille = TempsConseille(niveau);
    if (temps >= conseille) return QString();
    //: %1 is the number of minutes in the signed form: a blank before it.
    return FormP::tr(" Temps conseillé >=%1").arg(game::EcrireSigne(conseille));
}

} // namespace

FormP::FormP(game::Partie& partie, QWidget* parent, platform::Preferences* gardees)
    : DialogueSansTouches(parent), partie_(partie), gardees_(gardees)
{
    setFont(PoliceSans(PointsParDefaut));
    setFixedSize(TailleTwips(4665, 6360));
    creerControles();
    retraduire();
    charger();

    // Connected after loading: loading shows the values in their signed form
    // and must not go through the handlers that show bare digits.
    connect(ScrollN, &QScrollBar::valueChanged, this, &FormP::ScrollN_Change);
    connect(ScrollR, &QScrollBar::valueChanged, this, &FormP::ScrollR_Change);
    // Who opens is stored at the click itself, so that Annuler does not undo it.
    const auto commence = [this](bool calculateur) {
        game::Reglages r = partie_.LireReglages();
        if (r.CalculateurCommence == calculateur) return;
        r.CalculateurCommence = calculateur;
        partie_.ChangerReglages(r);
        if (gardees_) gardees_->EcrireBooleen(platform::cles::CalculateurCommence, calculateur);
    };
    connect(BtnJeCommence, &QRadioButton::clicked, this, [commence] { commence(false); });
    connect(BtnIrokanCommence, &QRadioButton::clicked, this, [commence] { commence(true); });
    // The name stays in the box either way: unticking only sets it aside.
    connect(BtnJeuReseau, &QCheckBox::toggled, txtCalculateurDistant, &QLineEdit::setEnabled);
    connect(OK, &QPushButton::clicked, this, &FormP::OK_Click);
    connect(Annuler, &QPushButton::clicked, this, &QDialog::reject);
}

void FormP::creerControles()
{
    const QFont echelle = PoliceSans(12, true);
    const QFont legende = PoliceSans(12);

    Label3 = etiquette(this, "Label3", QStringLiteral("0"), RectTwips(1680, 240, 135, 375));
    Label3->setFont(echelle);
    Label4 = etiquette(this, "Label4", QStringLiteral("9"), RectTwips(2880, 240, 255, 375));
    Label4->setFont(echelle);
    Label1 = etiquette(this, "Label1", QString(), RectTwips(240, 600, 735, 375));
    Label1->setFont(legende);
    ScrollN = curseur(this, "ScrollN", 0, 9, 1, RectTwips(1440, 600, 1815, 375));
    Niv = etiquette(this, "Niv", QString(), RectTwips(3360, 600, 495, 375));
    afficheur(Niv);

    Label6 = etiquette(this, "Label6", QStringLiteral("1"), RectTwips(1680, 1200, 135, 375));
    Label6->setFont(echelle);
    Label5 = etiquette(this, "Label5", QStringLiteral("60"), RectTwips(2880, 1200, 375, 375));
    Label5->setFont(echelle);
    Label8 = etiquette(this, "Label8", QString(), RectTwips(240, 1560, 1095, 375));
    Label8->setFont(legende);
    ScrollR = curseur(this, "ScrollR", 1, 60, 5, RectTwips(1440, 1560, 1815, 375));
    Ref = etiquette(this, "Ref", QString(), RectTwips(3360, 1560, 495, 375));
    afficheur(Ref);
    Label2 = etiquette(this, "Label2", QString(), RectTwips(3960, 1680, 735, 255));

    Avert = etiquette(this, "Avert", QString(), RectTwips(1440, 2160, 2055, 375));
    colorer(Avert, Rouge);

    // Both option buttons sit on the dialog itself, which makes them one
    // exclusive group.
    BtnJeCommence = new QRadioButton(this);
    BtnJeCommence->setObjectName(QStringLiteral("BtnJeCommence"));
    BtnJeCommence->setGeometry(RectTwips(240, 2520, 2055, 375));
    BtnJeCommence->setChecked(true);
    BtnIrokanCommence = new QRadioButton(this);
    BtnIrokanCommence->setObjectName(QStringLiteral("BtnIrokanCommence"));
    BtnIrokanCommence->setGeometry(RectTwips(240, 3000, 2175, 375));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(RectTwips(240, 3480, 4095, 1575));
    BtnJeuReseau = new QCheckBox(Frame1);
    BtnJeuReseau->setObjectName(QStringLiteral("BtnJeuReseau"));
    BtnJeuReseau->setGeometry(RectTwips(240, 360, 3495, 255));
    Label7 = etiquette(Frame1, "Label7", QString(), RectTwips(240, 840, 1455, 255));
    txtCalculateurDistant = new QLineEdit(Frame1);
    txtCalculateurDistant->setObjectName(QStringLiteral("txtCalculateurDistant"));
    txtCalculateurDistant->setGeometry(RectTwips(1920, 840, 1095, 285));

    OK = BoutonSansTouches(this, "OK", QString(), RectTwips(360, 5520, 1575, 495));
    Annuler = BoutonSansTouches(this, "Annuler", QString(), RectTwips(2640, 5520, 1695, 495));

    // The places of the design, from which the labels grow to hold their
    // texts in each language.
    for (QLabel* l : {Label3, Label1, Label6, Label8, Label2, Label7, Avert})
        placesDessinees_.push_back({l, l->geometry()});

    setTabOrder(ScrollN, ScrollR);
    tenirLeTexte(Label1, ScrollN->x() - 1);
    tenirLeTexte(Label6, Label5->x() - 1);
    tenirLeTexte(Label8, ScrollR->x() - 1);
    setTabOrder(ScrollR, OK);
    setTabOrder(OK, Annuler);
    setTabOrder(Annuler, BtnJeCommence);
    setTabOrder(BtnJeCommence, BtnIrokanCommence);
    setTabOrder(BtnIrokanCommence, BtnJeuReseau);
    setTabOrder(BtnJeuReseau, txtCalculateurDistant);
    ScrollN->setFocus();
}

void FormP::retraduire()
{
    setWindowTitle(tr("Paramètres"));
    Label1->setText(tr("Niveau"));
    Label8->setText(tr("Réflexion"));
    Label2->setText(tr("minute(s)"));
    BtnJeCommence->setText(tr("Je commence"));
    BtnIrokanCommence->setText(tr("Irokan commence"));
    Frame1->setTitle(tr("Réseau"));
    BtnJeuReseau->setText(tr("Je joue depuis le réseau"));
    Label7->setText(tr("Calculateur distant"));
    OK->setText(tr("OK"));
    Annuler->setText(tr("Annuler"));
    // A screen reader names the sliders and the name box after their labels;
    // the time's says what it sets.
    ScrollN->setAccessibleName(Label1->text());
    ScrollR->setAccessibleName(tr("Temps de réflexion"));
    txtCalculateurDistant->setAccessibleName(Label7->text());

    for (const auto& [l, place] : placesDessinees_)
        l->setGeometry(place);
    Label2->setFont(font());
    const QString avertissement = Avert->text();
    tenirLeTexte(Label3, Label4->x() - 1);
    tenirLeTexte(Label1, ScrollN->x() - 1);
    tenirLeTexte(Label6, Label5->x() - 1);
    tenirLeTexte(Label8, ScrollR->x() - 1);
    // "minute(s)" already reaches the dialog's edge, and moved left it would
    // touch the time read-out: it keeps its place and its gap, and its text
    // gets smaller instead.
    reduireALaPlace(Label2, width() - 1);
    tenirLeTexte(Label7, txtCalculateurDistant->x() - 1);
    // The longest warning, that of level 9, must fit as well.
    Avert->setText(Avertissement(9, 1));
    tenirLeTexte(Avert, width() - 1);
    Avert->setText(avertissement);
    if (!avertissement.isEmpty()) evaluerAvertissement();
}

void FormP::changeEvent(QEvent* e)
{
    DialogueSansTouches::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) retraduire();
}

void FormP::charger()
{
    ScrollN->setValue(partie_.LireReglages().Niveau);
    Niv->setText(game::EcrireSigne(partie_.LireReglages().Niveau));
    ScrollR->setValue(partie_.LireReglages().TempsReflexion);
    Ref->setText(game::EcrireSigne(partie_.LireReglages().TempsReflexion));
    if (partie_.LireReglages().CalculateurCommence) BtnIrokanCommence->setChecked(true);
    BtnJeuReseau->setChecked(partie_.LireReglages().JeuReseau);
    txtCalculateurDistant->setEnabled(partie_.LireReglages().JeuReseau);
    txtCalculateurDistant->setText(partie_.LireReglages().CalculateurDistant);
    evaluerAvertissement();
}

void FormP::ScrollN_Change()
{
    Niv->setText(game::EcrireDecimal(ScrollN->value()));
    evaluerAvertissement();
}

void FormP::ScrollR_Change()
{
    Ref->setText(game::EcrireDecimal(ScrollR->value()));
    evaluerAvertissement();
}

void FormP::evaluerAvertissement()
{
    // Both sliders count, whichever moved: lowering the level can clear a
    // warning that the time raised.
    Avert->setText(Avertissement(ScrollN->value(), ScrollR->value()));
}

void FormP::OK_Click()
{
    const game::Reglages avant = partie_.LireReglages();
    game::Reglages r = avant;
    r.Niveau = qint16(ScrollN->value());
    r.TempsReflexion = qint16(ScrollR->value());
    r.JeuReseau = BtnJeuReseau->isChecked();
    // Taken as typed, even when network play is off, so that the name is
    // still there the next time it is ticked.
    r.CalculateurDistant = txtCalculateurDistant->text();
    partie_.ChangerReglages(r);
    // Only what changed is kept: another copy of the program may have kept
    // its own choice of the others since this one started. Network play is
    // never kept, so that a start never opens the link on its own.
    if (gardees_) {
        namespace cles = platform::cles;
        if (r.Niveau != avant.Niveau) gardees_->EcrireEntier(cles::Niveau, r.Niveau);
        if (r.TempsReflexion != avant.TempsReflexion)
            gardees_->EcrireEntier(cles::TempsReflexion, r.TempsReflexion);
        if (r.CalculateurDistant != avant.CalculateurDistant)
            gardees_->EcrireTexte(cles::CalculateurDistant, r.CalculateurDistant);
    }
    accept();
}

} // namespace irokan::ui
