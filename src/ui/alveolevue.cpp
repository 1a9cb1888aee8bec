#include "ui/alveolevue.h"

#include "ui/chargementimage.h"
#include "ui/polices.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace irokan::ui {

namespace {
const QColor RougeFonce(128, 0, 0);
const QColor VertConseil(80, 230, 90);
const QColor OrangeDernierCoup(255, 150, 20);
const QColor FondValeur(20, 20, 20, 215);
const QColor FondMeilleure(0, 105, 45, 235);
const QColor BordMeilleure(150, 255, 170);
const QColor MarqueExacte(255, 215, 0);
} // namespace

AlveoleVue::AlveoleVue(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    setFixedSize(Cote, Cote);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool AlveoleVue::afficher(const QString& fichier, int graines)
{
    graines_ = graines;
    image_ = ChargerImage(fichier, Cote);
    fichier_ = image_.isNull() ? QString() : fichier;
    // Moves animate while the event loop is held: show it now.
    repaint();
    return !image_.isNull();
}

void AlveoleVue::setConseil(bool marque)
{
    if (marque == conseil_) return;
    conseil_ = marque;
    repaint();
}

void AlveoleVue::setDernierCoup(bool marque)
{
    if (marque == dernierCoup_) return;
    dernierCoup_ = marque;
    repaint();
}

void AlveoleVue::setValeur(std::optional<Valeur> valeur)
{
    if (valeur == valeur_) return;
    valeur_ = valeur;
    const QString description = texteValeur();
    if (description != accessibleDescription()) setAccessibleDescription(description);
    update();
}

QString AlveoleVue::texteEtiquette() const
{
    if (!valeur_) return QString();
    return valeur_->valeur > 0 ? QStringLiteral("+%1").arg(valeur_->valeur)
                               : QString::number(valeur_->valeur);
}

QString AlveoleVue::texteValeur() const
{
    if (!valeur_) return QString();
    //: %1 is the value of the move, a signed number of seeds such as +3.
    QString texte = valeur_->exacte ? tr("valeur %1, exacte").arg(texteEtiquette())
                                    : tr("valeur %1, estimée").arg(texteEtiquette());
    if (valeur_->meilleure) texte += tr(", meilleur coup");
    return texte;
}

void AlveoleVue::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), RougeFonce);
    if (!image_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), image_);
    } else {
        p.setPen(QColor(255, 255, 0));
        p.setFont(PoliceSans(18, true));
        p.drawText(rect(), Qt::AlignCenter, QString::number(graines_));
    }

    // The marks differ in shape as well as in colour, so that they read
    // apart for everyone.
    p.setRenderHint(QPainter::Antialiasing);
    if (conseil_) {
        p.setPen(QPen(VertConseil, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5));
    }
    if (dernierCoup_) {
        p.setPen(QPen(QColor(60, 20, 0), 1.5));
        p.setBrush(OrangeDernierCoup);
        p.drawEllipse(QRectF(width() - 17, 4, 13, 13));
    }
    if (valeur_) dessinerValeur(p);
}

void AlveoleVue::dessinerValeur(QPainter& p) const
{
    // A dark label at the foot of the picture, sized from the pit so that it
    // keeps its proportions at any scale: white figures read on it whatever
    // the seeds behind. The best moves' labels are green with a light edge;
    // an exact value carries a gold tick after its figures.
    QFont police = PoliceSans(8, true);
    police.setPixelSize(qMax(9, height() * 19 / 100));
    p.setFont(police);
    const QFontMetricsF mesure(police);
    const QString texte = texteEtiquette();
    const qreal hauteur = mesure.height() + 2;
    const qreal coche = valeur_->exacte ? hauteur * 0.75 : 0;
    const qreal largeur = mesure.horizontalAdvance(texte) + hauteur * 0.6 + coche;
    const QRectF cadre((width() - largeur) / 2, height() - hauteur - height() * 0.05, largeur,
                       hauteur);
    p.setPen(valeur_->meilleure ? QPen(BordMeilleure, 1.5) : QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(valeur_->meilleure ? FondMeilleure : FondValeur);
    p.drawRoundedRect(cadre, hauteur / 3, hauteur / 3);
    p.setPen(Qt::white);
    const QRectF zoneTexte = cadre.adjusted(hauteur * 0.3, 0, -hauteur * 0.3 - coche, 0);
    p.drawText(zoneTexte, Qt::AlignCenter, texte);
    if (valeur_->exacte) {
        const qreal x = cadre.right() - hauteur * 0.3 - coche;
        const qreal y = cadre.top();
        QPainterPath trace;
        trace.moveTo(x + coche * 0.12, y + hauteur * 0.52);
        trace.lineTo(x + coche * 0.42, y + hauteur * 0.78);
        trace.lineTo(x + coche * 0.95, y + hauteur * 0.22);
        p.setBrush(Qt::NoBrush);
        p.setPen(
            QPen(MarqueExacte, qMax(1.5, hauteur / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(trace);
    }
}

void AlveoleVue::mousePressEvent(QMouseEvent* e)
{
    emit appui(index_, e->button());
    e->accept();
}

void AlveoleVue::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clic(index_);
    e->accept();
}

} // namespace irokan::ui
