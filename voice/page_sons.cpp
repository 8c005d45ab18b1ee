/*
 * Builds the settings page for sounds, which has two group boxes. The first chooses the connection
 * and disconnection sounds (default clip list, a personal file, or none) and sets the spoken
 * announcement options. The second is a test box that speaks a typed number as a price or as a
 * volume. The constructor builds the widgets with Construit, wires each control to a handler,
 * installs the event filter, then fills the page from the settings with Affiche. Each handler
 * writes straight into m_r and emits modifie. Handlers that can be refused ask m_verrou first, and
 * restore the display when it refuses. The two number fields are read-only and are edited only
 * through a dialog opened by double-click.
 */
#include "voice/page_sons.h"

#include "base/dialogues.h"
#include "base/fenetres.h"
#include "base/fichiers.h"
#include "base/generale.h"
#include "base/langue.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "settings/reglages.h"
#include "voice/annonces.h"
#include "voice/dit_chiffre.h"
#include "voice/dit_chiffre_anglais.h"
#include "voice/test_chiffres.h"
#include "voice/voix.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Free functions have no tr(), so they translate in the "PageSons" context, the same one the
// QT_TRANSLATE_NOOP markers in this file use.
QString Tr(const char* texte) {
    return QCoreApplication::translate("PageSons", texte);
}

// The test box's units (UnitesTestChiffres), for the translation tools.
[[maybe_unused]] const char* const kUnitesTest[] = {
    QT_TRANSLATE_NOOP("PageSons", "prix"), QT_TRANSLATE_NOOP("PageSons", "octets"),
    QT_TRANSLATE_NOOP("PageSons", "ko"), QT_TRANSLATE_NOOP("PageSons", "Mo"),
    QT_TRANSLATE_NOOP("PageSons", "Go")};

// The title given to every refusal or warning dialog this page shows.
QString Titre() {
    return Tr(QT_TRANSLATE_NOOP("PageSons", "Sons"));
}

// Only the first character of the decimal separator is used, and a comma stands in when SepDecimal
// gives nothing.
QChar Sep() {
    const QString& s = SepDecimal();
    return s.isEmpty() ? QChar(',') : s[0];
}

// Returns the widget with its own type, so that creating and naming it fit in one expression.
template <class W> W* Nomme(W* w, const QString& nom) {
    w->setObjectName(nom);
    return w;
}

// The field is read-only because its value is changed through the dialog opened by double-click in
// eventFilter. The maximum length caps how many characters it can show.
QLineEdit* ChampNombre(const QString& nom, int longueur) {
    auto* c = Nomme(new QLineEdit, nom);
    c->setReadOnly(true);
    c->setMaxLength(longueur);
    c->setToolTip(Tr(QT_TRANSLATE_NOOP("PageSons", "Double-clicker pour modifier")));
    c->setAlignment(Qt::AlignRight);
    return c;
}

// Whatever the route of a change (keys, deletion, a paste), the box never holds more than
// seven integer digits and two decimals: a change that would is undone.
class ValidateurTestChiffres : public QValidator {
  public:
    using QValidator::QValidator;
    // Returning Invalid rather than Intermediate makes QLineEdit reject the change outright, so
    // the box never holds a partly valid text.
    State validate(QString& texte, int&) const override {
        return TexteTestChiffresValide(texte, Sep()) ? Acceptable : Invalid;
    }
};

} // namespace

// Construit must run before the connections, since they use the widget pointers it creates;
// Affiche runs last, with the signals already wired. Index 0 of each pair is the connection sound
// and index 1 the disconnection sound.
PageSons::PageSons(Reglages& r, Magasin& m, Dialogues& d, FileSons& sons, QWidget* parent)
    : QWidget(parent), m_r(r), m_magasin(m), m_dialogues(d), m_sons(sons) {
    m_verrou = new VerrouPage(this);
    Construit();
    for (int i = 0; i < 3; ++i)
        connect(m_optSonAlb[i], &QRadioButton::clicked, this, [this, i] { ChoisitOptionSon(i); });
    for (int i = 0; i < 2; ++i) {
        connect(m_listSounds[i], &QComboBox::activated, this,
                [this, i](int index) { ChoisitSonListe(i, index); });
        connect(m_fileSound[i], &QLineEdit::textChanged, this, [this, i] { ActiveTest(i); });
        connect(m_boutonEcoute[i], &QToolButton::clicked, this, [this, i] { EcouteSon(i); });
        connect(m_boutonFichier[i], &QPushButton::clicked, this,
                [this, i] { ChoisitFichierSon(i); });
    }
    // The check boxes write the settings directly; Affiche blocks these signals so that loading
    // the page does not count as a change.
    connect(m_ckDitNbre, &QCheckBox::toggled, this, [this](bool coche) {
        m_r.CkDitNbre = coche;
        emit modifie();
    });
    connect(m_ckDitVolume, &QCheckBox::toggled, this, [this](bool coche) {
        m_r.CkDitVolume = coche;
        emit modifie();
    });
    connect(m_ckDitPrevu, &QCheckBox::toggled, this, [this](bool coche) {
        m_r.CkDitPrevu = coche;
        emit modifie();
    });
    connect(m_ckHeure, &QCheckBox::toggled, this, [this](bool coche) {
        m_r.CkHeure = coche;
        emit modifie();
    });
    connect(m_testChiffres, &QLineEdit::textChanged, this, &PageSons::RegleTestChiffres);
    connect(m_boutonDitNombre, &QToolButton::clicked, this, &PageSons::DitTestChiffres);
    // The filter catches double-clicks on the two number fields and key presses in the test box.
    for (QObject* o : {static_cast<QObject*>(m_nbMinute), static_cast<QObject*>(m_nbConnect),
                       static_cast<QObject*>(m_testChiffres)})
        o->installEventFilter(this);
    Affiche();
}

void PageSons::Construit() {
    const QIcon hautParleur = style()->standardIcon(QStyle::SP_MediaVolume);
    auto bouton = [&](const QString& nom) {
        auto* b = Nomme(new QToolButton, nom);
        b->setIcon(hautParleur);
        b->setAccessibleName(tr("Écouter"));
        return b;
    };

    m_cadreSons = Nomme(new QGroupBox(tr("Sélection des sons")), "FrameSonAlb");
    auto* grille = new QGridLayout(m_cadreSons);
    auto* options = new QHBoxLayout;
    // The titles are only marked here and translated with tr() when each radio button is made.
    const char* titres[3] = {QT_TR_NOOP("Sons par défaut"), QT_TR_NOOP("Son personel"),
                             QT_TR_NOOP("Pas de son")};
    for (int i = 0; i < 3; ++i) {
        m_optSonAlb[i] = Nomme(new QRadioButton(tr(titres[i])), QString("OptSonAlb_%1").arg(i));
        options->addWidget(m_optSonAlb[i]);
    }
    grille->addLayout(options, 0, 0, 1, 4);
    m_etiquetteConnexion = Nomme(new QLabel(tr("Son à la connection")), "AlbLabSonAdd");
    m_etiquetteDeconnexion = Nomme(new QLabel(tr("Son à la déconnection")), "AlbLabSonSup");
    QLabel* etiquettes[2] = {m_etiquetteConnexion, m_etiquetteDeconnexion};
    for (int i = 0; i < 2; ++i) {
        m_listSounds[i] = Nomme(new QComboBox, QString("ListSounds_%1").arg(i));
        m_listSounds[i]->addItems(ListeSonsConnexion()); // already in sorted order
        m_fileSound[i] = Nomme(new QLineEdit, QString("FileSound_%1").arg(i));
        m_fileSound[i]->setReadOnly(true);
        m_boutonFichier[i] = Nomme(new QPushButton("..."), QString("Cde_Open_%1").arg(i));
        m_boutonEcoute[i] = bouton(QString("Cde_Test_%1").arg(i));
        // Each sound takes two grid rows: i = 0 uses rows 1 and 2, i = 1 uses rows 3 and 4, so the
        // check-box rows start at 5.
        const int ligne = 1 + 2 * i;
        grille->addWidget(etiquettes[i], ligne, 0, 1, 4);
        // The list and the file field share one cell; AppliqueOption makes only one of them
        // visible.
        grille->addWidget(m_listSounds[i], ligne + 1, 0, 1, 2); // one of the two is shown
        grille->addWidget(m_fileSound[i], ligne + 1, 0, 1, 2);
        grille->addWidget(m_boutonFichier[i], ligne + 1, 2);
        grille->addWidget(m_boutonEcoute[i], ligne + 1, 3);
    }

    m_ckDitNbre =
        Nomme(new QCheckBox(tr("Dire prix et temps de la connection toutes les ")), "CkDitNbre");
    m_ckDitNbre->setToolTip(tr("Dit à haute voix le prix de la connection si supérieur à 0"));
    m_nbMinute = ChampNombre("NbMinute", 3);
    m_ckDitVolume = Nomme(new QCheckBox(tr("Dire aussi le volume")), "CkDitVolume");
    m_ckDitVolume->setToolTip(tr("Ajoute à l'annonce le volume reçu et envoyé de la connection"));
    m_ckDitPrevu = Nomme(new QCheckBox(tr("Dire le prévu du mois")), "CkDitPrevu");
    m_ckDitPrevu->setToolTip(
        tr("« Dire la somme actuelle » ajoute le prix prévu du mois à ce rythme"));
    m_ckHeure = Nomme(new QCheckBox(tr("Mise à l'heure (horloge atomique) toutes les")), "CkHeure");
    m_ckHeure->setToolTip(tr("Règle l'heure de votre système"));
    m_nbConnect = ChampNombre("NbConnect", 2);
    auto ligneCase = [&](QCheckBox* c, QLineEdit* n, const QString& unite, const QString& nom,
                         int ligne) {
        auto* l = new QHBoxLayout;
        l->addWidget(c);
        l->addWidget(n);
        l->addWidget(Nomme(new QLabel(unite), nom));
        l->addStretch();
        grille->addLayout(l, ligne, 0, 1, 4);
    };
    ligneCase(m_ckDitNbre, m_nbMinute, tr("minutes"), "Label11", 5);
    auto* volume = new QHBoxLayout;
    volume->addSpacing(20);
    volume->addWidget(m_ckDitVolume);
    grille->addLayout(volume, 6, 0, 1, 4);
    grille->addWidget(m_ckDitPrevu, 7, 0, 1, 4);
    ligneCase(m_ckHeure, m_nbConnect, tr("connections"), "Label12", 8);
    grille->setColumnStretch(0, 1);

    m_cadreTestChiffres = Nomme(new QGroupBox(tr("Test chiffres")), "Frame6");
    auto* test = new QHBoxLayout(m_cadreTestChiffres);
    m_testChiffres = Nomme(new QLineEdit("0"), "TestChiffres");
    m_testChiffres->setAlignment(Qt::AlignRight);
    Gras(m_testChiffres, kPointsValeur);
    m_testChiffres->setValidator(new ValidateurTestChiffres(m_testChiffres));
    // Only typed characters go through the filter: no context menu, no drop.
    m_testChiffres->setContextMenuPolicy(Qt::NoContextMenu);
    m_testChiffres->setAcceptDrops(false);
    m_boutonDitNombre = bouton("Cde_Test_chiffres");
    m_uniteTest = Nomme(new QComboBox, "TestUnite");
    // Each item shows the translated unit but keeps the untranslated one as its data; these
    // strings are the ones marked in kUnitesTest.
    for (const QString& unite : UnitesTestChiffres())
        m_uniteTest->addItem(Tr(unite.toUtf8()), unite);
    m_uniteTest->setToolTip(tr("Dire le nombre comme un prix ou comme un volume"));
    test->addWidget(m_testChiffres, 1);
    test->addWidget(m_uniteTest);
    test->addWidget(m_boutonDitNombre);

    for (QGroupBox* cadre : {m_cadreSons, m_cadreTestChiffres}) {
        Gras(cadre);
        // Frame titles stay bold and their contents normal, except the test box, which keeps the
        // bold face Gras gave it above.
        for (QWidget* w : cadre->findChildren<QWidget*>())
            if (w != m_testChiffres) Normal(w);
    }
    // As wide as their texts in the face they show.
    for (QLineEdit* n : {m_nbMinute, m_nbConnect})
        n->setFixedWidth(n->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    // Each button is exactly as wide as its "..." text, plus 16 pixels.
    for (QPushButton* b : m_boutonFichier)
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_cadreSons);
    page->addWidget(m_cadreTestChiffres);
    page->addStretch();

    // The file widgets start hidden, because the list is what shows until AppliqueOption says
    // otherwise.
    for (int i = 0; i < 2; ++i) {
        m_fileSound[i]->hide();
        m_boutonFichier[i]->hide();
    }
    Accessibilite();
}

// Names for a screen reader where no text names a control, and the keyboard's order, top
// to bottom as the page reads.
void PageSons::Accessibilite() {
    const char* son[2] = {QT_TR_NOOP("Son à la connection"), QT_TR_NOOP("Son à la déconnection")};
    const char* fichier[2] = {QT_TR_NOOP("Fichier du son à la connection"),
                              QT_TR_NOOP("Fichier du son à la déconnection")};
    const char* choisir[2] = {QT_TR_NOOP("Choisir le fichier du son à la connection"),
                              QT_TR_NOOP("Choisir le fichier du son à la déconnection")};
    const char* ecouter[2] = {QT_TR_NOOP("Écouter le son à la connection"),
                              QT_TR_NOOP("Écouter le son à la déconnection")};
    // The keyboard order is the three radio buttons, then for each sound its list, file, choose
    // and listen controls, then the options and the test box. setTabOrder chains each control to
    // the next.
    QList<QWidget*> ordre(std::begin(m_optSonAlb), std::end(m_optSonAlb));
    for (int i = 0; i < 2; ++i) {
        m_listSounds[i]->setAccessibleName(tr(son[i]));
        m_listSounds[i]->view()->setAccessibleName(tr(son[i]));
        m_fileSound[i]->setAccessibleName(tr(fichier[i]));
        m_boutonFichier[i]->setAccessibleName(tr(choisir[i]));
        m_boutonEcoute[i]->setAccessibleName(tr(ecouter[i]));
        ordre << m_listSounds[i] << m_fileSound[i] << m_boutonFichier[i] << m_boutonEcoute[i];
    }
    m_nbMinute->setAccessibleName(tr("Nombre de minutes entre deux annonces"));
    m_nbConnect->setAccessibleName(tr("Nombre de connections entre deux mises à l'heure"));
    m_testChiffres->setAccessibleName(tr("Test chiffres"));
    m_boutonDitNombre->setAccessibleName(tr("Dire le nombre"));
    m_uniteTest->setAccessibleName(tr("Unité du nombre dit"));
    m_uniteTest->view()->setAccessibleName(tr("Unité du nombre dit"));
    ordre << m_ckDitNbre << m_nbMinute << m_ckDitVolume << m_ckDitPrevu << m_ckHeure << m_nbConnect
          << m_testChiffres << m_uniteTest << m_boutonDitNombre;
    for (qsizetype i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
}

void PageSons::Affiche() {
    // Blocking the toggled signals keeps the handlers from writing back and emitting modifie.
    // setChecked on the radio buttons needs no blocking, since only clicked is connected.
    const QSignalBlocker b1(m_ckDitNbre), b2(m_ckHeure), b3(m_ckDitVolume), b4(m_ckDitPrevu);
    // A stored option outside 0..2 is clamped, so 5 shows as option 2 (no sound).
    const int option = qBound(0, m_r.OptSonAlb, 2);
    m_optSonAlb[option]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        // A stored index past the end of the list selects nothing (-1) instead of a wrong clip.
        m_listSounds[i]->setCurrentIndex(
            m_r.ListSounds[i] < m_listSounds[i]->count() ? m_r.ListSounds[i] : -1);
        m_fileSound[i]->setText(m_r.FileSound[i]);
    }
    AppliqueOption(option);
    m_ckDitNbre->setChecked(m_r.CkDitNbre);
    m_nbMinute->setText(m_r.NbMinute);
    m_ckDitVolume->setChecked(m_r.CkDitVolume);
    m_ckDitPrevu->setChecked(m_r.CkDitPrevu);
    m_ckHeure->setChecked(m_r.CkHeure);
    m_nbConnect->setText(m_r.NbConnect);
}

void PageSons::ChoisitOptionSon(int option) {
    // The click has already checked the new button, so a refusal re-checks the button of the
    // stored option.
    if (m_verrou->Refuse(m_dialogues, Titre())) {
        m_optSonAlb[qBound(0, m_r.OptSonAlb, 2)]->setChecked(true);
        return;
    }
    m_r.OptSonAlb = option;
    AppliqueOption(option);
    emit modifie();
}

void PageSons::ChoisitSonListe(int i, int index) {
    if (m_verrou->Refuse(m_dialogues, Titre())) {
        // Affiche restores the whole page, which puts the list back on the stored clip.
        Affiche();
        return;
    }
    m_r.ListSounds[i] = index;
    emit modifie();
}

// Option 2 only disables the controls and leaves visible whatever was shown. The file button's
// enabled state is set only for options 1 and 2, because option 0 hides it.
void PageSons::AppliqueOption(int option) {
    const bool actif = option != 2;
    m_etiquetteConnexion->setEnabled(actif);
    m_etiquetteDeconnexion->setEnabled(actif);
    for (int i = 0; i < 2; ++i) {
        m_listSounds[i]->setEnabled(actif);
        m_fileSound[i]->setEnabled(actif);
        if (option != 0) m_boutonFichier[i]->setEnabled(actif);
        if (actif) {
            m_listSounds[i]->setVisible(option == 0);
            m_fileSound[i]->setVisible(option == 1);
            m_boutonFichier[i]->setVisible(option == 1);
        }
        ActiveTest(i);
    }
}

// Testing needs a sound to test: the list's clip, a chosen file, never silence.
void PageSons::ActiveTest(int i) {
    // This reads the stored option, not the one shown, so ChoisitOptionSon stores the option
    // before it calls AppliqueOption.
    const int option = m_r.OptSonAlb;
    m_boutonEcoute[i]->setEnabled(option == 0 ||
                                  (option == 1 && !m_fileSound[i]->text().trimmed().isEmpty()));
}

void PageSons::EcouteSon(int i) {
    // With option 0 the selected clip's name is passed with true; otherwise the personal file's
    // path is passed with false.
    if (m_r.OptSonAlb == 0)
        m_sons.DitSon(m_listSounds[i]->currentText(), true);
    else
        m_sons.DitSon(m_fileSound[i]->text(), false);
}

void PageSons::ChoisitFichierSon(int i) {
    QString dossier = RepProgramme();
    // A trailing slash is dropped, except for the root itself: "/opt/x/" becomes "/opt/x", while
    // "/" stays.
    if (dossier.size() > 1 && dossier.endsWith('/')) dossier.chop(1);
    // The mark is taken before the modal dialog. If it has changed, or the page was disabled,
    // while the dialog was open, the choice is dropped. The refusal is shown only when a file was
    // actually picked.
    const int marque = m_verrou->Marque();
    const QString chemin =
        m_dialogues.OuvreFichierSon(m_magasin.Lit(Cle::Sons, Cle::OldRep, dossier));
    if (!isEnabled() || m_verrou->Marque() != marque) { // a connection began meanwhile
        if (!chemin.isEmpty()) m_verrou->Refuse(marque, m_dialogues, Titre());
        return;
    }
    if (!chemin.isEmpty() && ExisteSansEtreOrdinaire(chemin)) {
        // A FIFO, a device or a folder would never be heard: refused at once, with why.
        m_dialogues.Avertissement(
            tr("« %1 » n'est pas un fichier son : choisissez un fichier .wav.").arg(chemin),
            Titre());
    } else if (!chemin.isEmpty()) {
        const QFileInfo fichier(chemin);
        m_fileSound[i]->setText(fichier.absoluteFilePath());
        m_r.FileSound[i] = m_fileSound[i]->text();
        m_fileSound[i]->setFocus();
        emit modifie();
        // The folder is remembered for the next dialog only when a file has been accepted.
        m_magasin.Ecrit(Cle::Sons, Cle::OldRep, fichier.absolutePath());
    }
    // Whatever the dialog's outcome, including a cancel, a stored path whose file no longer exists
    // is cleared.
    const QString actuel = m_fileSound[i]->text();
    if (!actuel.isEmpty() && !QFileInfo::exists(actuel)) {
        m_fileSound[i]->clear();
        m_r.FileSound[i].clear();
        emit modifie();
    }
}

void PageSons::EditeNombre(QLineEdit* champ, QString& valeur, QCheckBox* case_) {
    const int marque = m_verrou->Marque();
    const QString v = m_dialogues.FaitNombre(champ->text());
    // An empty result means the dialog was cancelled. The lock is checked against the mark taken
    // before the dialog, so a change made during the dialog is refused.
    if (v.isEmpty() || m_verrou->Refuse(marque, m_dialogues, Titre())) return;
    champ->setText(v);
    valeur = v;
    emit modifie();
    // The box follows the value: "0" unchecks it and "15" checks it. Its toggled handler then also
    // writes the setting and emits modifie.
    case_->setChecked(v.trimmed().toInt() > 0);
}

bool PageSons::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        if (objet == m_nbMinute)
            EditeNombre(m_nbMinute, m_r.NbMinute, m_ckDitNbre);
        else if (objet == m_nbConnect)
            EditeNombre(m_nbConnect, m_r.NbConnect, m_ckHeure);
        // Only the number fields consume the double-click; one in the test box still reaches the
        // field.
        return objet == m_nbMinute || objet == m_nbConnect;
    }
    if (objet == m_testChiffres && evenement->type() == QEvent::KeyPress)
        return FiltreToucheTestChiffres(static_cast<QKeyEvent*>(evenement));
    return QWidget::eventFilter(objet, evenement);
}

// True when the key is refused or already handled.
bool PageSons::FiltreToucheTestChiffres(QKeyEvent* touche) {
    // Pasting is refused. Text is only accepted one typed character at a time, through
    // FiltreTestChiffres.
    if (touche->matches(QKeySequence::Paste)) return true;
    const QString t = touche->text();
    // Keys with no printable text return false and so reach the field (arrows, deletion).
    // Character 22 is the one control character swallowed.
    if (t.isEmpty() || !t[0].isPrint()) return t == QChar(22); // control keys pass
    const bool selection = m_testChiffres->hasSelectedText();
    // A selection is replaced by the new character, so the filter is given the selection's start
    // and length; without one, the caret and a length of 0.
    const int debut =
        selection ? m_testChiffres->selectionStart() : m_testChiffres->cursorPosition();
    const int longueur = selection ? int(m_testChiffres->selectedText().size()) : 0;
    // The filter returns the character to insert, if any. The key is always reported as handled,
    // so the raw key never reaches the field.
    if (const auto c = FiltreTestChiffres(m_testChiffres->text(), debut, longueur, t[0], Sep()))
        m_testChiffres->insert(QString(*c));
    return true;
}

// This runs on every textChanged. Each setText here triggers it again, and that second pass
// records the corrected text in m_texteAccepte.
void PageSons::RegleTestChiffres() {
    // The validator undoes the user's changes; a text set by the program is checked here.
    if (!TexteTestChiffresValide(m_testChiffres->text(), Sep())) {
        m_testChiffres->setText(m_texteAccepte);
        return;
    }
    // When RegleZeros rewrites the text, the new text is set and accepted on the re-entrant pass,
    // so nothing is stored on this one.
    const QString t = RegleZeros(m_testChiffres->text(), Sep());
    if (t != m_testChiffres->text()) {
        m_testChiffres->setText(t); // the caret goes to the end
        return;
    }
    m_texteAccepte = t;
}

void PageSons::DitTestChiffres() {
    // Index 0 is the price unit, the first in kUnitesTest. The others are volume units, and the
    // text is turned into a byte count for that unit.
    const int unite = m_uniteTest->currentIndex();
    if (unite > 0) {
        m_sons.DitClips(
            ClipsVolume(OctetsTestChiffres(m_testChiffres->text(), Sep(), unite), LangueActive()));
    } else {
        const QString t = TexteTestChiffres(m_testChiffres->text(), Sep());
        // For a price, the box is rewritten with the text that is spoken. English is spoken from a
        // clip list, the other language through Dit_Chiffre.
        m_testChiffres->setText(t);
        if (LangueActive() == Langue::Anglais)
            m_sons.DitClips(Dit_Chiffre_Anglais(t, GenreMonnaie(m_r.Unite)));
        else
            Dit_Chiffre(m_sons, t, GenreMonnaie(m_r.Unite));
    }
    // The whole text is selected and focused, so that the next number typed replaces it.
    m_testChiffres->selectAll();
    m_testChiffres->setFocus();
}
