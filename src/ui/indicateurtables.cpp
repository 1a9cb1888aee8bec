#include "ui/indicateurtables.h"

#include "ui/tablesanalyse.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace irokan::ui {

IndicateurTables::IndicateurTables(TablesAnalyse* tables, QWidget* parent)
    : QWidget(parent), tables_(tables), texte_(new QLabel(this)),
      progression_(new QProgressBar(this)), arreter_(new QToolButton(this))
{
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 4, 0);
    rangee->setSpacing(6);
    // The text, and a thin bar beside it that a screen reader reads too.
    progression_->setRange(0, 1000);
    progression_->setTextVisible(false);
    progression_->setFixedSize(60, 6);
    arreter_->setAutoRaise(true);
    arreter_->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 2px; }"));
    rangee->addWidget(texte_);
    rangee->addWidget(progression_);
    rangee->addWidget(arreter_);
    traduire();
    montrer(false);
    connect(tables_, &TablesAnalyse::avancement, this, &IndicateurTables::avancer);
    connect(tables_, &TablesAnalyse::constructionTerminee, this, &QWidget::hide);
    connect(arreter_, &QToolButton::clicked, this, [this] {
        tables_->arreterConstruction();
        hide();
    });
}

IndicateurTables* IndicateurTables::Poser(TablesAnalyse* tables, QWidget* zone)
{
    // At the top right of the board's background, where it covers nothing,
    // on a background of its own so that it reads on the wood.
    auto* indicateur = new IndicateurTables(tables, zone);
    indicateur->setAutoFillBackground(true);
    indicateur->layout()->setContentsMargins(6, 1, 2, 1);
    indicateur->montrer(true);
    indicateur->resize(indicateur->sizeHint());
    indicateur->move(zone->width() - indicateur->width() - 6, 4);
    indicateur->montrer(false);
    indicateur->hide();
    return indicateur;
}

void IndicateurTables::avancer(int graines, int milliemes)
{
    graines_ = graines;
    milliemes_ = milliemes;
    progression_->setValue(milliemes);
    traduire();
    montrer(true);
    show();
}

void IndicateurTables::montrer(bool oui)
{
    texte_->setVisible(oui);
    progression_->setVisible(oui);
    arreter_->setVisible(oui);
}

void IndicateurTables::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange) traduire();
    QWidget::changeEvent(e);
}

void IndicateurTables::traduire()
{
    const QString format = tr("Tables de l'analyse (%1 graines) : %2 %");
    texte_->setText(format.arg(graines_).arg(milliemes_ / 10));
    // As wide as its text at its longest, in any language: it is placed
    // once.
    texte_->setMinimumWidth(texte_->fontMetrics().horizontalAdvance(format.arg(16).arg(100)));
    progression_->setAccessibleName(tr("Préparation des tables de finales de l'analyse"));
    progression_->setAccessibleDescription(texte_->text());
    arreter_->setText(tr("Arrêter"));
    arreter_->setAccessibleDescription(tr("Arrête la préparation des tables de l'analyse"));
    arreter_->setToolTip(arreter_->accessibleDescription());
}

} // namespace irokan::ui
