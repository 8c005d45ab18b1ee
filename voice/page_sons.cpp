#include "voice/page_sons.h"

#include "base/dialogues.h"
#include "base/fenetres.h"
#include "base/fichiers.h"
#include "base/generale.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "settings/reglages.h"
#include "voice/dit_chiffre.h"
#include "voice/test_chiffres.h"
#include "voice/voix.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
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

const QString kDoubleClic = QStringLiteral("Double-clicker pour modifier");

QChar Sep() {
    const QString& s = SepDecimal();
    return s.isEmpty() ? QChar(',') : s[0];
}

template <class W> W* Nomme(W* w, const QString& nom) {
    w->setObjectName(nom);
    return w;
}

QLineEdit* ChampNombre(const QString& nom, int longueur) {
    auto* c = Nomme(new QLineEdit, nom);
    c->setReadOnly(true);
    c->setMaxLength(longueur);
    c->setToolTip(kDoubleClic);
    c->setFixedWidth(40);
    c->setAlignment(Qt::AlignRight);
    return c;
}

// Whatever the route of a change (keys, deletion, a paste), the box never holds more than
// seven integer digits and two decimals: a change that would is undone.
class ValidateurTestChiffres : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override {
        return TexteTestChiffresValide(texte, Sep()) ? Acceptable : Invalid;
    }
};

} // namespace

PageSons::PageSons(Reglages& r, Magasin& m, Dialogues& d, FileSons& sons, QWidget* parent)
    : QWidget(parent), m_r(r), m_magasin(m), m_dialogues(d), m_sons(sons) {
    Construit();
    for (int i = 0; i < 3; ++i)
        connect(OptSonAlb[i], &QRadioButton::clicked, this, [this, i] { OptSonAlb_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(ListSounds[i], &QComboBox::activated, this, [this, i](int index) {
            m_r.ListSounds[i] = index;
            emit modifie();
        });
        connect(FileSound[i], &QLineEdit::textChanged, this, [this, i] { ActiveTest(i); });
        connect(Cde_Test[i], &QToolButton::clicked, this, [this, i] { Cde_Test_Click(i); });
        connect(Cde_Open[i], &QPushButton::clicked, this, [this, i] { Cde_Open_Click(i); });
    }
    connect(CkDitNbre, &QCheckBox::toggled, this, [this](bool coche) {
        m_r.CkDitNbre = coche;
        emit modifie();
    });
    connect(CkHeure, &QCheckBox::toggled, this, [this](bool coche) {
        m_r.CkHeure = coche;
        emit modifie();
    });
    connect(TestChiffres, &QLineEdit::textChanged, this, &PageSons::TestChiffres_Change);
    connect(Cde_Test_chiffres, &QToolButton::clicked, this, &PageSons::Cde_Test_chiffres_Click);
    for (QObject* o : {static_cast<QObject*>(NbMinute), static_cast<QObject*>(NbConnect),
                       static_cast<QObject*>(TestChiffres)})
        o->installEventFilter(this);
    Affiche();
}

void PageSons::Construit() {
    const QIcon hautParleur = style()->standardIcon(QStyle::SP_MediaVolume);
    auto bouton = [&](const QString& nom) {
        auto* b = Nomme(new QToolButton, nom);
        b->setIcon(hautParleur);
        b->setAccessibleName("Écouter");
        return b;
    };

    FrameSonAlb = Nomme(new QGroupBox("Sélection des sons"), "FrameSonAlb");
    auto* grille = new QGridLayout(FrameSonAlb);
    auto* options = new QHBoxLayout;
    const char* titres[3] = {"Sons par défaut", "Son personel", "Pas de son"};
    for (int i = 0; i < 3; ++i) {
        OptSonAlb[i] = Nomme(new QRadioButton(titres[i]), QString("OptSonAlb_%1").arg(i));
        options->addWidget(OptSonAlb[i]);
    }
    grille->addLayout(options, 0, 0, 1, 4);
    AlbLabSonAdd = Nomme(new QLabel("Son à la connection"), "AlbLabSonAdd");
    AlbLabSonSup = Nomme(new QLabel("Son à la déconnection"), "AlbLabSonSup");
    QLabel* etiquettes[2] = {AlbLabSonAdd, AlbLabSonSup};
    for (int i = 0; i < 2; ++i) {
        ListSounds[i] = Nomme(new QComboBox, QString("ListSounds_%1").arg(i));
        ListSounds[i]->addItems(ListeSonsConnexion()); // already in sorted order
        FileSound[i] = Nomme(new QLineEdit, QString("FileSound_%1").arg(i));
        FileSound[i]->setReadOnly(true);
        Cde_Open[i] = Nomme(new QPushButton("..."), QString("Cde_Open_%1").arg(i));
        Cde_Open[i]->setFixedWidth(32);
        Cde_Test[i] = bouton(QString("Cde_Test_%1").arg(i));
        const int ligne = 1 + 2 * i;
        grille->addWidget(etiquettes[i], ligne, 0, 1, 4);
        grille->addWidget(ListSounds[i], ligne + 1, 0, 1, 2); // one of the two is shown
        grille->addWidget(FileSound[i], ligne + 1, 0, 1, 2);
        grille->addWidget(Cde_Open[i], ligne + 1, 2);
        grille->addWidget(Cde_Test[i], ligne + 1, 3);
    }

    CkDitNbre =
        Nomme(new QCheckBox("Dire prix et temps de la connection toutes les "), "CkDitNbre");
    CkDitNbre->setToolTip("Dit à haute voix le prix de la connection si supérieur à 0");
    NbMinute = ChampNombre("NbMinute", 3);
    CkHeure = Nomme(new QCheckBox("Mise à l'heure (horloge atomique) toutes les"), "CkHeure");
    CkHeure->setToolTip("Règle l'heure de votre système");
    NbConnect = ChampNombre("NbConnect", 2);
    auto ligneCase = [&](QCheckBox* c, QLineEdit* n, const QString& unite, const QString& nom,
                         int ligne) {
        auto* l = new QHBoxLayout;
        l->addWidget(c);
        l->addWidget(n);
        l->addWidget(Nomme(new QLabel(unite), nom));
        l->addStretch();
        grille->addLayout(l, ligne, 0, 1, 4);
    };
    ligneCase(CkDitNbre, NbMinute, "minutes", "Label11", 5);
    ligneCase(CkHeure, NbConnect, "connections", "Label12", 6);
    grille->setColumnStretch(0, 1);

    Frame6 = Nomme(new QGroupBox("Test chiffres"), "Frame6");
    auto* test = new QHBoxLayout(Frame6);
    TestChiffres = Nomme(new QLineEdit("0"), "TestChiffres");
    TestChiffres->setAlignment(Qt::AlignRight);
    Gras(TestChiffres, kPointsValeur);
    TestChiffres->setValidator(new ValidateurTestChiffres(TestChiffres));
    // Only typed characters go through the filter: no context menu, no drop.
    TestChiffres->setContextMenuPolicy(Qt::NoContextMenu);
    TestChiffres->setAcceptDrops(false);
    Cde_Test_chiffres = bouton("Cde_Test_chiffres");
    test->addWidget(TestChiffres, 1);
    test->addWidget(Cde_Test_chiffres);

    for (QGroupBox* cadre : {FrameSonAlb, Frame6}) {
        Gras(cadre);
        for (QWidget* w : cadre->findChildren<QWidget*>())
            if (w != TestChiffres) Normal(w);
    }
    auto* page = new QVBoxLayout(this);
    page->addWidget(FrameSonAlb);
    page->addWidget(Frame6);
    page->addStretch();

    for (int i = 0; i < 2; ++i) {
        FileSound[i]->hide();
        Cde_Open[i]->hide();
    }
    Accessibilite();
}

// Names for a screen reader where no text names a control, and the keyboard's order, top
// to bottom as the page reads.
void PageSons::Accessibilite() {
    const char* quand[2] = {"à la connection", "à la déconnection"};
    QList<QWidget*> ordre(std::begin(OptSonAlb), std::end(OptSonAlb));
    for (int i = 0; i < 2; ++i) {
        const QString q = QString::fromUtf8(quand[i]);
        ListSounds[i]->setAccessibleName("Son " + q);
        ListSounds[i]->view()->setAccessibleName("Son " + q);
        FileSound[i]->setAccessibleName("Fichier du son " + q);
        Cde_Open[i]->setAccessibleName("Choisir le fichier du son " + q);
        Cde_Test[i]->setAccessibleName("Écouter le son " + q);
        ordre << ListSounds[i] << FileSound[i] << Cde_Open[i] << Cde_Test[i];
    }
    NbMinute->setAccessibleName("Nombre de minutes entre deux annonces");
    NbConnect->setAccessibleName("Nombre de connections entre deux mises à l'heure");
    TestChiffres->setAccessibleName("Test chiffres");
    Cde_Test_chiffres->setAccessibleName("Dire le nombre");
    ordre << CkDitNbre << NbMinute << CkHeure << NbConnect << TestChiffres << Cde_Test_chiffres;
    for (qsizetype i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
}

void PageSons::Affiche() {
    const QSignalBlocker b1(CkDitNbre), b2(CkHeure);
    const int option = qBound(0, m_r.OptSonAlb, 2);
    OptSonAlb[option]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        ListSounds[i]->setCurrentIndex(
            m_r.ListSounds[i] < ListSounds[i]->count() ? m_r.ListSounds[i] : -1);
        FileSound[i]->setText(m_r.FileSound[i]);
    }
    AppliqueOption(option);
    CkDitNbre->setChecked(m_r.CkDitNbre);
    NbMinute->setText(m_r.NbMinute);
    CkHeure->setChecked(m_r.CkHeure);
    NbConnect->setText(m_r.NbConnect);
}

void PageSons::OptSonAlb_Click(int option) {
    m_r.OptSonAlb = option;
    AppliqueOption(option);
    emit modifie();
}

void PageSons::AppliqueOption(int option) {
    const bool actif = option != 2;
    AlbLabSonAdd->setEnabled(actif);
    AlbLabSonSup->setEnabled(actif);
    for (int i = 0; i < 2; ++i) {
        ListSounds[i]->setEnabled(actif);
        FileSound[i]->setEnabled(actif);
        if (option != 0) Cde_Open[i]->setEnabled(actif);
        if (actif) {
            ListSounds[i]->setVisible(option == 0);
            FileSound[i]->setVisible(option == 1);
            Cde_Open[i]->setVisible(option == 1);
        }
        ActiveTest(i);
    }
}

// Testing needs a sound to test: the list's clip, a chosen file, never silence.
void PageSons::ActiveTest(int i) {
    const int option = m_r.OptSonAlb;
    Cde_Test[i]->setEnabled(option == 0 ||
                            (option == 1 && !FileSound[i]->text().trimmed().isEmpty()));
}

void PageSons::Cde_Test_Click(int i) {
    if (m_r.OptSonAlb == 0)
        m_sons.DitSon(ListSounds[i]->currentText(), true);
    else
        m_sons.DitSon(FileSound[i]->text(), false);
}

void PageSons::Cde_Open_Click(int i) {
    QString dossier = RepProgramme();
    if (dossier.size() > 1 && dossier.endsWith('/')) dossier.chop(1);
    const QString chemin =
        m_dialogues.OuvreFichierSon(m_magasin.Lit(Cle::Sons, Cle::OldRep, dossier));
    if (!chemin.isEmpty() && ExisteSansEtreOrdinaire(chemin)) {
        // A FIFO, a device or a folder would never be heard: refused at once, with why.
        m_dialogues.Avertissement(
            "« " + chemin + " » n'est pas un fichier son : choisissez un fichier .wav.", "Sons");
    } else if (!chemin.isEmpty()) {
        const QFileInfo fichier(chemin);
        FileSound[i]->setText(fichier.absoluteFilePath());
        m_r.FileSound[i] = FileSound[i]->text();
        FileSound[i]->setFocus();
        emit modifie();
        m_magasin.Ecrit(Cle::Sons, Cle::OldRep, fichier.absolutePath());
    }
    const QString actuel = FileSound[i]->text();
    if (!actuel.isEmpty() && !QFileInfo::exists(actuel)) {
        FileSound[i]->clear();
        m_r.FileSound[i].clear();
        emit modifie();
    }
}

void PageSons::EditeNombre(QLineEdit* champ, QString& valeur, QCheckBox* case_) {
    const QString v = m_dialogues.FaitNombre(champ->text());
    if (v.isEmpty()) return;
    champ->setText(v);
    valeur = v;
    emit modifie();
    case_->setChecked(v.trimmed().toInt() > 0);
}

bool PageSons::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        if (objet == NbMinute)
            EditeNombre(NbMinute, m_r.NbMinute, CkDitNbre);
        else if (objet == NbConnect)
            EditeNombre(NbConnect, m_r.NbConnect, CkHeure);
        return objet == NbMinute || objet == NbConnect;
    }
    if (objet == TestChiffres && evenement->type() == QEvent::KeyPress)
        return TestChiffres_KeyPress(static_cast<QKeyEvent*>(evenement));
    return QWidget::eventFilter(objet, evenement);
}

// True when the key is refused or already handled.
bool PageSons::TestChiffres_KeyPress(QKeyEvent* touche) {
    if (touche->matches(QKeySequence::Paste)) return true;
    const QString t = touche->text();
    if (t.isEmpty() || !t[0].isPrint()) return t == QChar(22); // control keys pass
    const bool selection = TestChiffres->hasSelectedText();
    const int debut = selection ? TestChiffres->selectionStart() : TestChiffres->cursorPosition();
    const int longueur = selection ? int(TestChiffres->selectedText().size()) : 0;
    if (const auto c = FiltreTestChiffres(TestChiffres->text(), debut, longueur, t[0], Sep()))
        TestChiffres->insert(QString(*c));
    return true;
}

void PageSons::TestChiffres_Change() {
    // The validator undoes the user's changes; a text set by the program is checked here.
    if (!TexteTestChiffresValide(TestChiffres->text(), Sep())) {
        TestChiffres->setText(m_testChiffres);
        return;
    }
    const QString t = RegleZeros(TestChiffres->text(), Sep());
    if (t != TestChiffres->text()) {
        TestChiffres->setText(t); // the caret goes to the end
        return;
    }
    m_testChiffres = t;
}

void PageSons::Cde_Test_chiffres_Click() {
    const QString t = TexteTestChiffres(TestChiffres->text(), Sep());
    TestChiffres->setText(t);
    TestChiffres->selectAll();
    Dit_Chiffre(m_sons, t, GenreMonnaie(m_r.Unite));
    TestChiffres->setFocus();
}
