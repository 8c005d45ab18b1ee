/*
 * Modal dialogs that let the user set a time, a two-part number or a date with scroll bars or a
 * calendar instead of typing. Editeur gives every dialog its "&Ok" and "&Annuler" buttons, centres
 * it when shown and refuses the window's close request. Each subclass builds its own fields and
 * supplies Resultat(), which is stored in m_valeur on Ok and cleared on Annuler. Each number field
 * is read-only and mirrors its BarreVerticale through valeurChangee, and a key filter on the field
 * moves the bar. The starting text given to a constructor sets the bars and fixes the shape of the
 * result: with or without seconds, with or without decimals.
 */
#include "settings/editeurs.h"

#include "base/dates.h"
#include "base/fenetres.h"
#include "base/generale.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

void CentreFenetre(QWidget& fenetre) {
    // Centres on the window's own screen, falling back to the primary one; with no screen at all
    // the window stays where it is. The frame size is used so that the title bar is counted.
    QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QRect e = ecran->geometry();
    const QSize t = fenetre.frameGeometry().size();
    fenetre.move(e.x() + (e.width() - t.width()) / 2, e.y() + (e.height() - t.height()) / 2);
}

namespace {

QString DeuxChiffres(int v) {
    // Pads to two digits for the fields: 5 gives "05", while 100 would stay "100".
    return QString::number(v).rightJustified(2, '0');
}

// The number in `t`, kept within 0..max; 0 when `t` holds no number.
int Borne(const QString& t, int max) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    // For example, "75" with max 59 gives 59, and "7h" gives 0.
    return ok ? std::clamp(v, 0, max) : 0;
}

// The keyboard's way to a scroll bar: Up and Down on its field move the value by 1, Page Up
// and Page Down by 10.
class FlechesDuChamp : public QObject {
  public:
    FlechesDuChamp(BarreVerticale* barre, QObject* parent) : QObject(parent), m_barre(barre) {}

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        // Only key presses are handled; every other event goes to the default handling unchanged.
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(objet, e);
        int pas = 0;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Up:
            pas = 1;
            break;
        case Qt::Key_Down:
            pas = -1;
            break;
        case Qt::Key_PageUp:
            pas = 10;
            break;
        case Qt::Key_PageDown:
            pas = -10;
            break;
        default:
            return QObject::eventFilter(objet, e);
        }
        // A handled key is consumed even when the bar is disabled, so it reaches neither the
        // read-only field nor its parent.
        if (m_barre->isEnabled()) m_barre->DefinitValeur(m_barre->Valeur() + pas);
        return true;
    }

  private:
    BarreVerticale* m_barre;
};

// A read-only field that shows its scroll bar's value with two digits; a screen reader
// names it `nom`, and the keyboard moves the value from it.
QLineEdit* ChampDe(BarreVerticale* barre, const QString& nom, QWidget* parent) {
    auto* champ = new QLineEdit(DeuxChiffres(barre->Valeur()), parent);
    champ->setReadOnly(true);
    champ->setAlignment(Qt::AlignCenter);
    // The width holds four zeros plus a margin, wide enough for the two-digit value.
    champ->setFixedWidth(champ->fontMetrics().horizontalAdvance("0000") + 8);
    champ->setAccessibleName(nom);
    // The filter is parented to the field, so it is destroyed with it.
    champ->installEventFilter(new FlechesDuChamp(barre, champ));
    QObject::connect(barre, &BarreVerticale::valeurChangee, champ,
                     [champ](int v) { champ->setText(DeuxChiffres(v)); });
    return champ;
}

// The keyboard's order: the fields from left to right, then "&Ok" and "&Annuler".
void OrdreTabulation(std::initializer_list<QWidget*> champs, Editeur* e) {
    QWidget* avant = nullptr;
    for (QWidget* w : champs) {
        if (avant) QWidget::setTabOrder(avant, w);
        avant = w;
    }
    // The last field leads to "&Ok", so Tab walks the values and then the buttons.
    QWidget::setTabOrder(avant, e->Ok());
    QWidget::setTabOrder(e->Ok(), e->Annuler());
}

// Field and scroll bar side by side.
QWidget* Colonne(QLineEdit* champ, BarreVerticale* barre, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(champ);
    l->addWidget(barre);
    return w;
}

} // namespace

// The bar runs from 0 at the top to `max` at the bottom, and shows `max` minus its
// position: its upper arrow, which lowers the position, raises the value.
BarreVerticale::BarreVerticale(int max, QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setRange(0, max);
    setSingleStep(1);
    // A page step of 1 makes a click in the trough move the value by one, like the arrows.
    setPageStep(1);
    // By the rule above, the position `max` shows the value 0, so every bar starts at 0.
    setValue(max);
    setInvertedControls(true); // the Up key and the wheel raise the value too
    setFixedHeight(40);
    // valeurChangee reports the shown value, not the raw position, so the fields never see the
    // inversion.
    connect(this, &QScrollBar::valueChanged, this, [this] { emit valeurChangee(Valeur()); });
}

Editeur::Editeur(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
    m_ok = new QPushButton(tr("&Ok"), this);
    m_ok->setObjectName("Ok");
    m_ok->setDefault(true);
    m_annuler = new QPushButton(tr("&Annuler"), this);
    m_annuler->setObjectName("Annuler");
    // Annuler never becomes the default button when it takes the focus, so Enter always confirms.
    m_annuler->setAutoDefault(false);
    m_ok->setFocus(); // Enter confirms at once; Tab reaches the values
    connect(m_ok, &QPushButton::clicked, this, &Editeur::accept);
    connect(m_annuler, &QPushButton::clicked, this, &Editeur::reject);
}

QWidget* Editeur::Boutons() {
    // The buttons are centred between two stretches in a new row that the subclass adds under its
    // fields.
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch();
    l->addWidget(m_ok);
    l->addWidget(m_annuler);
    l->addStretch();
    return w;
}

void Editeur::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centring comes after the base show, once the frame's size is known.
    CentreFenetre(*this);
}

// Only "&Ok" and "&Annuler" leave an editor.
void Editeur::closeEvent(QCloseEvent* e) {
    e->ignore();
}

void Editeur::accept() {
    // The result is taken while the fields still hold the user's choice; after Annuler m_valeur is
    // empty.
    m_valeur = Resultat();
    QDialog::accept();
}

void Editeur::reject() {
    m_valeur.clear();
    QDialog::reject();
}

FaitHeure::FaitHeure(const QString& valeur, QWidget* parent)
    : Editeur(parent), m_longueur(valeur.size()) {
    setWindowTitle(tr("Réglage de l'heure"));
    RHeure = new BarreVerticale(23, this);
    RMinute = new BarreVerticale(59, this);
    RSecond = new BarreVerticale(59, this);
    RHeure->setObjectName("RHeure");
    RMinute->setObjectName("RMinute");
    RSecond->setObjectName("RSecond");
    THeure = ChampDe(RHeure, tr("Heures"), this);
    TMinute = ChampDe(RMinute, tr("Minutes"), this);
    TSecond = ChampDe(RSecond, tr("Secondes"), this);

    auto* grille = new QGridLayout;
    // The titles are marked for translation here and translated with tr() in the loop below.
    const char* titres[] = {QT_TR_NOOP("Heures"), QT_TR_NOOP("Minutes"), QT_TR_NOOP("Seconds")};
    QLineEdit* champs[] = {THeure, TMinute, TSecond};
    BarreVerticale* barres[] = {RHeure, RMinute, RSecond};
    for (int i = 0; i < 3; ++i) {
        grille->addWidget(new QLabel(tr(titres[i]), this), 0, i, Qt::AlignCenter);
        grille->addWidget(Colonne(champs[i], barres[i], this), 1, i, Qt::AlignCenter);
    }
    auto* l = new QVBoxLayout(this);
    l->addLayout(grille);
    l->addWidget(Boutons());

    if (!valeur.isEmpty()) {
        // Fixed positions are read: "08:30" gives hours "08", minutes "30", and right(2) "30" as
        // seconds, which the next block then resets to 0.
        RHeure->DefinitValeur(Borne(valeur.mid(0, 2), 23));
        RMinute->DefinitValeur(Borne(valeur.mid(3, 2), 59));
        RSecond->DefinitValeur(Borne(valeur.right(2), 59));
    }
    // Anything shorter than "hh:mm:ss" is a time of day without seconds.
    if (m_longueur > 0 && m_longueur < 6) {
        // Seconds are forced to 0 and disabled, so Resultat's cut to five characters loses
        // nothing.
        RSecond->DefinitValeur(0);
        RSecond->setEnabled(false);
        TSecond->setEnabled(false);
    }
    OrdreTabulation({THeure, TMinute, TSecond}, this);
    setFixedSize(sizeHint());
}

QString FaitHeure::Resultat() const {
    // An empty starting text yields an empty result, whatever the bars show.
    if (m_longueur == 0) return {};
    const QString t = THeure->text() + ':' + TMinute->text() + ':' + TSecond->text();
    // For example, "08:30:00" built from the fields is cut to "08:30" for a starting value without
    // seconds.
    return m_longueur < 6 ? t.left(5) : t;
}

FaitNombre::FaitNombre(const QString& valeur, QWidget* parent)
    : Editeur(parent), m_decimal(valeur.contains(SepDecimal())) {
    setWindowTitle(tr("Nombre"));
    RNbAvant = new BarreVerticale(99, this);
    RNbApres = new BarreVerticale(99, this);
    RNbAvant->setObjectName("RNbAvant");
    RNbApres->setObjectName("RNbApres");
    TNbAvant = ChampDe(RNbAvant, tr("Partie entière"), this);
    TNbApres = ChampDe(RNbApres, tr("Décimales"), this);
    LabVirgule = new QLabel(SepDecimal(), this);
    Gras(LabVirgule);

    auto* ligne = new QHBoxLayout;
    ligne->addStretch();
    ligne->addWidget(Colonne(TNbAvant, RNbAvant, this));
    ligne->addWidget(LabVirgule, 0, Qt::AlignBottom);
    ligne->addWidget(Colonne(TNbApres, RNbApres, this));
    ligne->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(ligne);
    l->addWidget(Boutons());

    if (m_decimal) {
        const qsizetype p = valeur.indexOf(SepDecimal());
        // For example, "0,28" puts the separator at p = 1, giving 0 before it and 28 after it.
        RNbAvant->DefinitValeur(Borne(valeur.left(p), 99));
        // "0,5" means fifty hundredths: the decimals are read as two digits.
        const QString apres = valeur.mid(p + SepDecimal().size()).trimmed();
        // Beyond two decimals the rest is dropped: "1,234" keeps "23".
        RNbApres->DefinitValeur(Borne(apres.left(2).leftJustified(2, '0'), 99));
    } else if (!valeur.isEmpty()) {
        RNbAvant->DefinitValeur(Borne(valeur, 99));
        // A whole number keeps its decimals bar disabled; an empty text leaves both bars enabled
        // at 0 and yields "0".
        RNbApres->setEnabled(false);
        TNbApres->setEnabled(false);
    }
    OrdreTabulation({TNbAvant, TNbApres}, this);
    setFixedSize(sizeHint());
}

QString FaitNombre::Resultat() const {
    // The integer part goes through toInt, so "05" becomes "5"; the decimals keep both digits:
    // "0,5" returns "0,50".
    const QString entier = QString::number(TNbAvant->text().toInt());
    return m_decimal ? entier + SepDecimal() + TNbApres->text() : entier;
}

Calendrier::Calendrier(const QString& dateDialogue, QWidget* parent) : Editeur(parent) {
    setWindowTitle(tr("Calendrier"));
    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName("Calendar");
    // Month and day names follow the interface language, English when it is set, French otherwise.
    Calendar->setLocale(LangueActive() == Langue::Anglais
                            ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                            : QLocale(QLocale::French, QLocale::France));
    Calendar->setFirstDayOfWeek(Qt::Monday);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Names for a screen reader: the calendar, its year and its grid of days.
    Calendar->setAccessibleName(tr("Calendrier"));
    // These internal child names are looked up by name; when a child is not found, its accessible
    // name is simply not set.
    if (auto* annee = Calendar->findChild<QWidget*>("qt_calendar_yearedit"))
        annee->setAccessibleName(tr("Année"));
    if (auto* jours = Calendar->findChild<QWidget*>("qt_calendar_calendarview"))
        jours->setAccessibleName(tr("Jours du mois"));
    const QDate d = QDate::fromString(dateDialogue.trimmed(), "dd/MM/yyyy");
    // Text that is not a valid "dd/MM/yyyy" date opens the calendar on today.
    Calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    auto* l = new QVBoxLayout(this);
    l->addWidget(Calendar);
    l->addWidget(Boutons());
    setFixedSize(sizeHint());
}

QString Calendrier::Resultat() const {
    return FormatDateCourte(Calendar->selectedDate());
}
