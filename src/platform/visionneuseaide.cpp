#include "platform/visionneuseaide.h"

#include "platform/repertoiredonnees.h"

#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QStringView>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace irokan::platform {

namespace {

const QString MarqueSujet = QStringLiteral("@sujet");
const QString MarqueCommentaire = QStringLiteral("@@");
const QString SchemaSujet = QStringLiteral("sujet");

// French quotes want non-breaking spaces inside them (written as such in the
// text below), so that a line break never separates a quote mark from the
// name it encloses.
QString entreGuillemets(const QString& texte)
{
    //: A name in quotes, as the language quotes it.
    return VisionneuseAide::tr("« %1 »").arg(texte);
}

bool estBlanche(QStringView ligne)
{
    return ligne.trimmed().isEmpty();
}

// A header is "@sujet" alone or followed by a blank; "@sujets" and the like
// stay ordinary text.
bool estEnTete(QStringView ligne)
{
    if (!ligne.startsWith(MarqueSujet)) return false;
    return ligne.size() == MarqueSujet.size() || ligne.at(MarqueSujet.size()).isSpace();
}

// Reads "N Titre" after the marker. Only plain decimal digits make a context
// number: a sign, a missing number or one beyond int gives no topic at all.
std::optional<Sujet> lireEnTete(QStringView ligne)
{
    const QStringView reste = ligne.mid(MarqueSujet.size()).trimmed();
    qsizetype fin = 0;
    while (fin < reste.size() && reste.at(fin).isDigit() && reste.at(fin).unicode() < 128)
        ++fin;
    if (fin == 0) return std::nullopt;
    if (fin < reste.size() && !reste.at(fin).isSpace()) return std::nullopt;
    bool ok = false;
    const int contexte = reste.left(fin).toInt(&ok);
    if (!ok) return std::nullopt;
    Sujet sujet;
    sujet.contexte = contexte;
    sujet.titre = reste.mid(fin).trimmed().toString();
    return sujet;
}

// The body keeps its inner blank lines (they separate Markdown paragraphs) but
// not the ones around it, which only space the topics apart in the file.
QString assemblerCorps(const QStringList& lignes)
{
    qsizetype debut = 0;
    qsizetype fin = lignes.size();
    while (debut < fin && estBlanche(lignes.at(debut)))
        ++debut;
    while (fin > debut && estBlanche(lignes.at(fin - 1)))
        --fin;
    return lignes.mid(debut, fin - debut).join(QLatin1Char('\n'));
}

// Markdown leaves lines at the font's bare height and table cells touching
// their borders, which makes long help pages hard to follow; a little more air
// reads better.
void aerer(QTextDocument* document)
{
    QTextCursor curseur(document);
    curseur.select(QTextCursor::Document);
    QTextBlockFormat interligne;
    interligne.setLineHeight(125, QTextBlockFormat::ProportionalHeight);
    curseur.mergeBlockFormat(interligne);

    QList<QTextFrame*> cadres{document->rootFrame()};
    while (!cadres.isEmpty()) {
        QTextFrame* const cadre = cadres.takeLast();
        cadres.append(cadre->childFrames());
        if (auto* table = qobject_cast<QTextTable*>(cadre)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(4);
            format.setCellSpacing(0);
            format.setBorder(1);
            format.setBorderCollapse(true);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(QColor(160, 160, 160));
            table->setFormat(format);
        }
    }
}

} // namespace

VisionneuseAide::VisionneuseAide(QObject* parent) : QObject(parent) {}

VisionneuseAide::~VisionneuseAide() = default;

QVector<Sujet> VisionneuseAide::lireSujets(const QString& contenu)
{
    QStringView texte(contenu);
    if (texte.startsWith(QChar(0xFEFF))) texte = texte.mid(1);

    QVector<Sujet> sujets;
    std::optional<Sujet> courant;
    QStringList corps;
    const auto clore = [&] {
        if (courant) {
            courant->texte = assemblerCorps(corps);
            sujets.append(*courant);
        }
        courant.reset();
        corps.clear();
    };

    for (QStringView ligne : texte.split(QLatin1Char('\n'))) {
        // Files edited on another system may end their lines with CR LF.
        if (ligne.endsWith(QLatin1Char('\r'))) ligne.chop(1);
        if (ligne.startsWith(MarqueCommentaire)) continue;
        if (estEnTete(ligne)) {
            clore();
            courant = lireEnTete(ligne);
            continue;
        }
        if (courant) corps.append(ligne.toString());
    }
    clore();
    return sujets;
}

std::optional<Sujet> VisionneuseAide::lireSujet(const QString& contenu, int contexte)
{
    for (const Sujet& sujet : lireSujets(contenu))
        if (sujet.contexte == contexte) return sujet;
    return std::nullopt;
}

QString VisionneuseAide::trouverFichier(const QString& nom, const QStringList& dossiers)
{
    if (nom.isEmpty()) return {};
    // A name that already says where it is must not silently pick up a file
    // of the same name from somewhere else.
    if (nom.contains(QLatin1Char('/')) || QDir::isAbsolutePath(nom))
        return QFileInfo(nom).isFile() ? nom : QString();
    for (const QString& dossier : dossiers) {
        const QString chemin = QDir(dossier).filePath(nom);
        // Only a regular file will do: a directory or a pipe of that name
        // would fail to read, or block, later on.
        if (QFileInfo(chemin).isFile()) return chemin;
    }
    return {};
}

void VisionneuseAide::afficherAide()
{
    if (!fenetre_) creerFenetre();
    charger(contexteAide_);
    amenerDevant();
}

void VisionneuseAide::recharger()
{
    if (!fenetre_) return;
    charger(enErreur() ? contexteAide_ : sujetAffiche_.contexte);
}

void VisionneuseAide::charger(int contexte)
{
    // The language may have changed since the window was made.
    precedent_->setText(tr("Précédent"));
    historique_.clear();
    contenu_.clear();
    nomAffiche_ = fichierAide_;

    // Every outcome ends in the help window: the main window never examines
    // the result of a help request, so the window is the only place to say
    // what went wrong.
    const auto preparer = [this, contexte] {
        if (commandeAide_ != CommandeContexte) {
            montrerErreur(tr("Cette demande d'aide n'est pas prise en charge (commande %1).")
                              .arg(commandeAide_));
            return;
        }
        if (fichierAide_.isEmpty()) {
            montrerErreur(tr("Aucun fichier d'aide n'a été indiqué."));
            return;
        }
        const QString chemin =
            trouverFichier(fichierAide_, {QDir::currentPath(), ChercherDonnees().repertoire});
        QFile fichier(chemin);
        if (chemin.isEmpty() || !fichier.open(QIODevice::ReadOnly)) {
            montrerErreur(
                tr("Impossible d'ouvrir le fichier d'aide %1.").arg(entreGuillemets(fichierAide_)));
            return;
        }
        contenu_ = QString::fromUtf8(fichier.readAll());
        montrerSujet(contexte);
    };
    preparer();
}

void VisionneuseAide::creerFenetre()
{
    // No parent: the help stays a window of its own, beside the game rather
    // than on top of it. It must not keep the program alive once the main
    // window has closed, hence no quit-on-close.
    fenetre_ = std::make_unique<QWidget>();
    fenetre_->setObjectName(QStringLiteral("visionneuseAide"));
    fenetre_->setAttribute(Qt::WA_QuitOnClose, false);
    fenetre_->setWindowTitle(tr("Aide - Irokan"));
    fenetre_->resize(640, 560);

    precedent_ = new QToolButton(fenetre_.get());
    precedent_->setIcon(fenetre_->style()->standardIcon(QStyle::SP_ArrowBack));
    precedent_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    precedent_->setAutoRaise(true);
    precedent_->setShortcut(QKeySequence::Back);
    precedent_->setEnabled(false);
    connect(precedent_, &QToolButton::clicked, this, [this] { revenir(); });

    navigateur_ = new QTextBrowser(fenetre_.get());
    // Links are ours to follow: a topic link is not a file the browser could
    // load, and outside addresses belong in the user's web browser.
    navigateur_->setOpenLinks(false);
    navigateur_->document()->setDocumentMargin(12);
    connect(navigateur_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& lien) { suivreLien(lien); });

    auto* barre = new QHBoxLayout;
    barre->setContentsMargins(4, 4, 4, 0);
    barre->addWidget(precedent_);
    barre->addStretch();

    auto* disposition = new QVBoxLayout(fenetre_.get());
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(2);
    disposition->addLayout(barre);
    disposition->addWidget(navigateur_);
}

void VisionneuseAide::suivreLien(const QUrl& lien)
{
    if (lien.scheme() == SchemaSujet) {
        bool ok = false;
        const int contexte = lien.path().toInt(&ok);
        if (!ok) {
            montrerErreur(tr("Ce lien ne mène à aucune rubrique : %1.").arg(lien.toString()));
            return;
        }
        if (!enErreur()) historique_.append(sujetAffiche_.contexte);
        montrerSujet(contexte);
        return;
    }
    if (lien.scheme() == QLatin1String("http") || lien.scheme() == QLatin1String("https") ||
        lien.scheme() == QLatin1String("mailto"))
        QDesktopServices::openUrl(lien);
}

void VisionneuseAide::revenir()
{
    if (historique_.isEmpty()) return;
    const int contexte = historique_.takeLast();
    montrerSujet(contexte);
}

void VisionneuseAide::montrerSujet(int contexte)
{
    const std::optional<Sujet> sujet = lireSujet(contenu_, contexte);
    if (!sujet) {
        montrerErreur(tr("La rubrique %1 est absente du fichier d'aide %2.")
                          .arg(contexte)
                          .arg(entreGuillemets(nomAffiche_)));
        return;
    }
    sujetAffiche_ = *sujet;
    messageErreur_.clear();
    // The title heads the page, so the file need not repeat it in the body.
    navigateur_->setMarkdown(QStringLiteral("# ") + sujet->titre + QStringLiteral("\n\n") +
                             sujet->texte);
    aerer(navigateur_->document());
    fenetre_->setWindowTitle(sujet->titre.isEmpty() ? tr("Aide - Irokan")
                                                    : tr("Aide - %1").arg(sujet->titre));
    precedent_->setEnabled(!historique_.isEmpty());
}

void VisionneuseAide::montrerErreur(const QString& message)
{
    sujetAffiche_ = {};
    messageErreur_ = message;
    // Plain HTML with the message escaped: a file name may hold characters
    // that Markdown would take for markup.
    navigateur_->setHtml(QStringLiteral("<h2>%1</h2><p>%2</p>")
                             .arg(tr("Aide d'Irokan").toHtmlEscaped(), message.toHtmlEscaped()));
    fenetre_->setWindowTitle(tr("Aide - Irokan"));
    precedent_->setEnabled(!historique_.isEmpty());
}

void VisionneuseAide::amenerDevant()
{
    fenetre_->setWindowState(fenetre_->windowState() & ~Qt::WindowMinimized);
    fenetre_->show();
    fenetre_->raise();
    fenetre_->activateWindow();
}

} // namespace irokan::platform
