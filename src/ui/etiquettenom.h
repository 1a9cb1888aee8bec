// A label of the Label2 array: the two player names and the title. The two
// names can be dragged (with their own drag icon) onto another label of the
// array, which reports the drop; the window decides what a drop does.
#pragma once

#include <QLabel>
#include <QPixmap>

namespace irokan::ui {

class EtiquetteNom : public QLabel
{
    Q_OBJECT
public:
    EtiquetteNom(int index, const QString& texte, QWidget* parent = nullptr);

    int index() const { return index_; }

    // Automatic drag: pressing the mouse on the label starts a drag at once.
    void setGlissable(bool glissable) { glissable_ = glissable; }
    bool glissable() const { return glissable_; }

    // The picture shown while this label is dragged; none: a plain drag.
    void setIconeGlisser(const QPixmap& icone) { icone_ = icone; }
    QPixmap iconeGlisser() const { return icone_; }

    // The MIME type that carries the dragged label's index.
    static const char* const TypeMime;

signals:
    // `source`, the index of the dragged label, was dropped on this one.
    void depose(int cible, int source);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    int index_;
    bool glissable_ = false;
    QPixmap icone_;
};

} // namespace irokan::ui
