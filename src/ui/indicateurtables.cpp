#include "ui/indicateurtables.h"

#include "ui/tablesanalyse.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>

namespace irokan::ui {

IndicateurTables::IndicateurTables(TablesAnalyse* tables, QWidget* parent)
    : QWidget(parent), tables_(tables), progression_(new QProgressBar(this)),
      arreter_(new QToolButton(this))
{
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 4, 0);
    rangee->setSpacing(4);
    progression_->setRange(0, 1000);
    progression_->setTextVisible(true);
    rangee->addWidget(progression_);
    rangee->addWidget(arreter_);
    arreter_->setAutoRaise(true);
    traduire();
    hide();
    connect(tables_, &TablesAnalyse::avancement, this, &IndicateurTables::avancer);
    connect(tables_, &TablesAnalyse::constructionTerminee, this, &QWidget::hide);
    connect(arreter_, &QToolButton::clicked, this, [this] {
        tables_->arreterConstruction();
        hide();
    });
}

IndicateurTables* IndicateurTables::Poser(TablesAnalyse* tables, QMenuBar* barre)
{
    auto* indicateur = new IndicateurTables(tables, barre);
    // No taller than the menus: the window's size counts on the bar's.
    indicateur->setMaximumHeight(barre->sizeHint().height());
    barre->setCornerWidget(indicateur, Qt::TopRightCorner);
    return indicateur;
}

void IndicateurTables::avancer(int graines, int milliemes)
{
    const bool nouvelle = graines != graines_;
    graines_ = graines;
    if (nouvelle) traduire();
    progression_->setValue(milliemes);
    if (isHidden()) show();
}

void IndicateurTables::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange) traduire();
    QWidget::changeEvent(e);
}

void IndicateurTables::traduire()
{
    progression_->setFormat(tr("Tables de l'analyse (%1 graines) : %p %").arg(graines_));
    progression_->setAccessibleName(tr("Préparation des tables de finales de l'analyse"));
    arreter_->setText(tr("Arrêter"));
    arreter_->setAccessibleDescription(tr("Arrête la préparation des tables de l'analyse"));
    arreter_->setToolTip(arreter_->accessibleDescription());
}

} // namespace irokan::ui
