#pragma once

// The help viewer: the main window hands it a help file, a command and a
// context number, as it would to a common dialog, and asks it to show help.
// The viewer opens a window of its own on the requested topic and reports
// every failure (file missing or unreadable, unknown topic) inside that
// window, never by a modal box and never by a crash.
//
// Help file format (UTF-8 text, line by line):
//   @@ anything                a comment, dropped wherever it stands;
//   @sujet N Titre             starts the topic whose context number is N
//                              (decimal, 0 or more) and whose title is Titre;
//   any other line             belongs to the body of the current topic, in
//                              Markdown; a link [texte](sujet:N) leads to
//                              topic N of the same file.
// Lines before the first "@sujet" are ignored. A topic runs up to the next
// "@sujet" line. When two topics share a number, the first one counts. A
// "@sujet" line without a valid number ends the topic before it and opens
// none: its body is unreachable rather than glued onto its neighbour.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <memory>
#include <optional>

class QTextBrowser;
class QToolButton;
class QWidget;

namespace irokan::platform {

// One topic of a help file: its context number, its title and its body in
// Markdown, comments already removed.
struct Sujet
{
    int contexte = 0;
    QString titre;
    QString texte;
};

class VisionneuseAide : public QObject
{
    Q_OBJECT

public:
    // The only help command of the program: show the topic whose context
    // number has been set with setContexteAide.
    static constexpr int CommandeContexte = 1;

    explicit VisionneuseAide(QObject* parent = nullptr);
    ~VisionneuseAide() override;

    VisionneuseAide(const VisionneuseAide&) = delete;
    VisionneuseAide& operator=(const VisionneuseAide&) = delete;

    // A bare name ("Irokan.hlp") is looked up in the current directory, then
    // in the program's data directory; a name with a directory part is used
    // as it is.
    void setFichierAide(const QString& fichier) { fichierAide_ = fichier; }
    QString fichierAide() const { return fichierAide_; }
    void setCommandeAide(int commande) { commandeAide_ = commande; }
    int commandeAide() const { return commandeAide_; }
    void setContexteAide(int contexte) { contexteAide_ = contexte; }
    int contexteAide() const { return contexteAide_; }

    // Reads the file afresh, shows the requested topic (or the reason why it
    // cannot) and brings the help window to the front, creating it the first
    // time. Repeating the request repeats all of it in the same window.
    void afficherAide();

    // Once the language has changed: reads the help file afresh, under the
    // name it has now, and shows again the topic on screen, the window left
    // where it is. Nothing when the window was never opened.
    void recharger();

    // All topics of a help file's text, in file order (duplicates included).
    static QVector<Sujet> lireSujets(const QString& contenu);
    // The topic with that context number, the first one when several share it.
    static std::optional<Sujet> lireSujet(const QString& contenu, int contexte);
    // Where a help file name leads: a name with a directory part is kept as it
    // is; a bare name is taken from the first of `dossiers` holding a regular
    // file of that name. Empty when nothing is found.
    static QString trouverFichier(const QString& nom, const QStringList& dossiers);

    // What the window shows, for the main window's tests and for our own.
    QWidget* fenetre() const { return fenetre_.get(); }
    QTextBrowser* navigateur() const { return navigateur_; }
    QToolButton* boutonPrecedent() const { return precedent_; }
    int contexteAffiche() const { return sujetAffiche_.contexte; }
    QString titreAffiche() const { return sujetAffiche_.titre; }
    QString texteAffiche() const { return sujetAffiche_.texte; }
    bool enErreur() const { return !messageErreur_.isEmpty(); }
    QString messageErreur() const { return messageErreur_; }

private:
    void creerFenetre();
    void charger(int contexte);
    void suivreLien(const QUrl& lien);
    void revenir();
    void montrerSujet(int contexte);
    void montrerErreur(const QString& message);
    void amenerDevant();

    QString fichierAide_;
    int commandeAide_ = 0;
    int contexteAide_ = 0;

    std::unique_ptr<QWidget> fenetre_;
    QTextBrowser* navigateur_ = nullptr;
    QToolButton* precedent_ = nullptr;

    // The file's text as read by the last request: links are followed within
    // it, so the topics shown together always come from one reading.
    QString nomAffiche_;
    QString contenu_;
    Sujet sujetAffiche_;
    QString messageErreur_;
    QVector<int> historique_;
};

} // namespace irokan::platform
