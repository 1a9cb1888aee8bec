#include "ui/alveolevue.h"

#include "ui/dessinimages.h"
#include "ui/imagesalveoles.h"
#include "ui/polices.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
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

// What assistive technology sees of a pit: a push button whose name and
// description the view keeps, and which can be pressed, or set up and down
// in the position editor, as the keyboard does.
class AlveoleAccessible : public QAccessibleWidget
{
public:
    explicit AlveoleAccessible(AlveoleVue* alveole)
        : QAccessibleWidget(alveole, QAccessible::Button)
    {
    }

    QStringList actionNames() const override
    {
        QStringList noms;
        if (alveole()->reglable())
            noms << increaseAction() << decreaseAction();
        else
            noms << pressAction();
        return noms + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // A window that a modal dialog or message box blocks takes no input
        // from the mouse or the keyboard; none from here either.
        const QWidget* modale = QApplication::activeModalWidget();
        const bool bloquee = modale && modale != alveole()->window();
        if (action == pressAction() && !alveole()->reglable()) {
            if (!bloquee) alveole()->activer();
        } else if (action == increaseAction() && alveole()->reglable()) {
            if (!bloquee) alveole()->regler(+1);
        } else if (action == decreaseAction() && alveole()->reglable()) {
            if (!bloquee) alveole()->regler(-1);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction()) return {QStringLiteral("Space")};
        if (action == increaseAction()) return {QStringLiteral("+")};
        if (action == decreaseAction()) return {QStringLiteral("-")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    AlveoleVue* alveole() const { return static_cast<AlveoleVue*>(widget()); }
};

QAccessibleInterface* FabriqueAccessible(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String(AlveoleVue::staticMetaObject.className()))
        return new AlveoleAccessible(static_cast<AlveoleVue*>(objet));
    return nullptr;
}

// Keys that the pit answers only when no command key is held: Ctrl, Alt
// and Meta combinations belong to the menus' shortcuts.
bool ToucheDeCommande(const QKeyEvent* e)
{
    return e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

AlveoleVue::AlveoleVue(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    static const bool fabriqueInstallee = [] {
        QAccessible::installFactory(FabriqueAccessible);
        return true;
    }();
    (void)fabriqueInstallee;

    setFixedSize(Cote, Cote);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    nommer();
}

bool AlveoleVue::afficher(const ImagesAlveoles& images, int graines, bool capture)
{
    images_ = &images;
    graines_ = graines;
    capture_ = capture;
    const bool chargee = charger();
    nommer();
    // Each step of a move is seen: show it now.
    repaint();
    return chargee;
}

bool AlveoleVue::charger()
{
    if (!images_) return false;
    const ImagesAlveoles::Image image =
        images_->alveole(graines_, capture_, qRound(width() * devicePixelRatioF()));
    image_ = image.pixmap;
    fichier_ = image.fichier;
    return !image_.isNull();
}

void AlveoleVue::recharger()
{
    if (!images_) return;
    charger();
    update();
}

void AlveoleVue::nommer()
{
    // Qt tells assistive technology of the change; a screen reader reads the
    // new count of the pit it is on.
    //: %1 is the pit's number, %n the seeds it holds.
    const QString nom = tr("Alvéole %1, %n graines", nullptr, graines_).arg(index_);
    // Qt tells every setting, even of the same name: a captured pit, drawn
    // again with its count, is not read twice.
    if (nom != accessibleName()) setAccessibleName(nom);
}

void AlveoleVue::decrire()
{
    QStringList parties;
    //: %1 is the name of the player whose row holds the pit.
    if (!joueur_.isEmpty()) parties << tr("Rangée : %1").arg(joueur_);
    if (conseil_) parties << tr("coup conseillé");
    if (dernierCoup_) parties << tr("dernier coup joué");
    if (valeur_) parties << texteValeur();
    if (!texteSupplementaire_.isEmpty()) parties << texteSupplementaire_;
    const QString description = parties.join(QStringLiteral(", "));
    if (description != accessibleDescription()) setAccessibleDescription(description);
}

void AlveoleVue::setConseil(bool marque)
{
    if (marque == conseil_) return;
    conseil_ = marque;
    decrire();
    repaint();
}

void AlveoleVue::setDernierCoup(bool marque)
{
    if (marque == dernierCoup_) return;
    dernierCoup_ = marque;
    decrire();
    repaint();
}

void AlveoleVue::setValeur(std::optional<Valeur> valeur)
{
    if (valeur == valeur_) return;
    valeur_ = valeur;
    decrire();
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

void AlveoleVue::setJoueur(const QString& nom)
{
    if (nom == joueur_) return;
    joueur_ = nom;
    decrire();
}

void AlveoleVue::setTexteSupplementaire(const QString& texte)
{
    if (texte == texteSupplementaire_) return;
    texteSupplementaire_ = texte;
    decrire();
}

bool AlveoleVue::marqueFocus() const
{
    return focusClavier_ && hasFocus();
}

void AlveoleVue::paintEvent(QPaintEvent* evenement)
{
    QPainter p(this);
    // A picture drawn for the pit's size is copied pixel for pixel; the
    // files, drawn at twice the designed size, are halved smoothly, and any
    // picture stands in smoothly for a size not drawn yet. An opaque picture
    // copied as it is covers every pixel: the ground under it is not filled
    // first, which spares a large pit painting its area twice.
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    const bool copie = !image_.isNull() && image_.size() == pixels;
    if (!copie || image_.hasAlphaChannel()) p.fillRect(rect(), RougeFonce);
    if (copie && !image_.hasAlphaChannel()) {
        // The pit's number overlaps its edge and lies above it: the region
        // to paint has a notch, and through such a clip Qt blends the
        // picture span by span, handing the spans out to its threads and
        // waiting for them. Through each of the region's rectangles in turn
        // it copies the rows in place; the pixels are the same.
        for (const QRect& morceau : evenement->region()) {
            p.setClipRect(morceau);
            p.drawPixmap(rect(), image_);
        }
        p.setClipping(false);
    } else if (!image_.isNull()) {
        if (!copie) p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), image_);
    } else {
        p.setPen(QColor(255, 255, 0));
        QFont police = PoliceSans(18, true);
        police.setPointSizeF(18 * width() / qreal(Cote));
        p.setFont(police);
        p.drawText(rect(), Qt::AlignCenter, QString::number(graines_));
    }

    // The focus is a square white frame edged in black, along the pit's
    // border: it reads on the dark ground and on the seeds alike, and the
    // marks drawn over it keep their own shapes.
    // The marks keep their proportions to the pit at any size.
    const qreal e = qreal(width()) / Cote;
    if (marqueFocus()) {
        const QRectF cadre = QRectF(rect()).adjusted(2.5 * e, 2.5 * e, -2.5 * e, -2.5 * e);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 5 * e, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(cadre);
        p.setPen(QPen(Qt::white, 3 * e, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(cadre);
    }

    // The marks differ in shape as well as in colour, so that they read
    // apart for everyone.
    p.setRenderHint(QPainter::Antialiasing);
    const bool contraste = images_ && images_->apparence() == Apparence::Contraste;
    if (conseil_) {
        p.setPen(contraste ? QPen(dessin::CouleursContraste::Conseil, 4.5 * e)
                           : QPen(VertConseil, 3 * e));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(4.5 * e, 4.5 * e, -4.5 * e, -4.5 * e));
    }
    if (dernierCoup_) {
        p.setPen(QPen(QColor(60, 20, 0), 1.5 * e));
        p.setBrush(contraste ? dessin::CouleursContraste::DernierCoup : OrangeDernierCoup);
        p.drawEllipse(QRectF(width() - 17 * e, 4 * e, 13 * e, 13 * e));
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
    if (focusClavier_) {
        focusClavier_ = false;
        update();
    }
    emit appui(index_, e->button());
    e->accept();
}

void AlveoleVue::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clic(index_);
    e->accept();
}

void AlveoleVue::keyPressEvent(QKeyEvent* e)
{
    if (ToucheDeCommande(e)) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Once the keyboard is used on the board, the focus is shown.
    if (!focusClavier_) {
        focusClavier_ = true;
        update();
    }
    auto deplacer = [&](Direction d) { emit deplacement(index_, d); };
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key held down plays once, as a button held down clicks once.
        if (!e->isAutoRepeat()) emit clic(index_);
        break;
    case Qt::Key_Left:
        deplacer(Direction::Gauche);
        break;
    case Qt::Key_Right:
        deplacer(Direction::Droite);
        break;
    case Qt::Key_Home:
        deplacer(Direction::Debut);
        break;
    case Qt::Key_End:
        deplacer(Direction::Fin);
        break;
    case Qt::Key_Up:
        if (reglable_)
            emit reglage(index_, +1);
        else
            deplacer(Direction::Haut);
        break;
    case Qt::Key_Down:
        if (reglable_)
            emit reglage(index_, -1);
        else
            deplacer(Direction::Bas);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (!reglable_) {
            QWidget::keyPressEvent(e);
            return;
        }
        emit reglage(index_, e->key() == Qt::Key_Plus ? +1 : -1);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void AlveoleVue::focusInEvent(QFocusEvent* e)
{
    // The keyboard shows where the focus is; a click does not. Coming back
    // to the window, or a menu closing, keeps what was shown.
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        focusClavier_ = true;
        break;
    case Qt::MouseFocusReason:
        focusClavier_ = false;
        break;
    default:
        break;
    }
    update();
    QWidget::focusInEvent(e);
}

void AlveoleVue::focusOutEvent(QFocusEvent* e)
{
    update();
    QWidget::focusOutEvent(e);
}

void AlveoleVue::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::LanguageChange) return;
    nommer();
    decrire();
}

} // namespace irokan::ui
