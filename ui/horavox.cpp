/*
 * Builds and runs the settings window: a tool dialog with four pages (connections, options,
 * sounds, holidays) over a row of four buttons. The pages report edits through their modifie
 * signals, and the enabled state of "Enregistrer" and "Annuler" is the only record of unsaved
 * changes. Saving writes the options through SauveIni. Cancelling, minimising or Esc read the
 * saved options back through LitIni and show them with Montre, keeping the metering of an open
 * connection. Closing is refused, and "Quitter" is only passed on as quitterDemande.
 */
#include "ui/horavox.h"

#include "base/dialogues.h"
#include "base/fenetres.h"
#include "base/horloge.h"
#include "core/estimation.h"
#include "core/etat.h"
#include "history/page_connexions.h"
#include "holidays/page_feries.h"
#include "settings/catalogue.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "settings/page_options.h"
#include "settings/reglages.h"
#include "voice/page_sons.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

// With CustomizeWindowHint and only WindowTitleHint, the title bar shows a title and no system
// buttons, so the window is left only through its own buttons.
Horavox::Horavox(Reglages& r, EtatComptage& f, EtatConnexion& e, Magasin& m, Dialogues& d,
                 FileSons& sons, const Clock& horloge, const QString& dossierHistorique,
                 QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_r(r), m_f(f),
      m_e(e), m_m(m), m_d(d), m_horloge(horloge) {
    setObjectName("Horavox");
    setWindowTitle(tr("Compteur Téléphonique Internet"));
    PoliceFenetre(this);

    m_folder = new QTabWidget(this);
    m_folder->setObjectName("Folder");
    m_connexions = new PageConnexions(r, d, horloge, dossierHistorique, m_folder);
    m_options = new PageOptions(r, f, m, d, horloge, m_folder);
    m_sons = new PageSons(r, m, d, sons, m_folder);
    m_feries = new PageFeries(m_folder);
    m_folder->addTab(m_connexions, tr("&Connections"));
    m_folder->addTab(m_options, tr("&Options"));
    m_folder->addTab(m_sons, tr("&Sons"));
    m_folder->addTab(m_feries, tr("Fériés"));
    // The month's estimate, from the history since DebutEstimations up to today plus the
    // connection in progress; dossierHistorique is captured by value because the closures outlive
    // the constructor's argument.
    const auto mois = [this, dossierHistorique](const QDateTime& maintenant) {
        const TableConnexions t =
            ListeConnexions(dossierHistorique, DebutEstimations(maintenant, m_r), maintenant.date(),
                            HistoriqueAbsent::Laisse);
        return Estime(t, ConnexionEnCoursDe(m_e), maintenant, m_r).Mois;
    };
    // The page calls these later; each call reads the clock at that moment, not at construction.
    m_connexions->DefinitPrevision(
        [this, mois] { return TexteMois(mois(m_horloge.now()), m_r.Unite); });
    m_connexions->DefinitResteAttendu([this, mois] {
        const QDateTime maintenant = m_horloge.now();
        return ResteDuMois(mois(maintenant), maintenant);
    });
    connect(m_connexions, &PageConnexions::modifie, this, [this] { MarqueModifie(true); });
    // The list's widths are no option: kept at once, whatever becomes of the others.
    m_connexions->RetrouveLargeurs(m.Lit(Cle::Connections, Cle::LargeursColonnes));
    connect(m_connexions, &PageConnexions::largeursChangees, this, [this] {
        m_m.Ecrit(Cle::Connections, Cle::LargeursColonnes, m_connexions->LargeursColonnes());
    });
    connect(m_options, &PageOptions::modifie, this, [this] { MarqueModifie(true); });
    connect(m_options, &PageOptions::monnaieChangee, m_connexions, &PageConnexions::AfficheUnite);
    connect(m_sons, &PageSons::modifie, this, [this] { MarqueModifie(true); });
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(2, 8, 2, 4);
    tout->setSpacing(4);
    tout->addWidget(m_folder, 1);
    // Boutons() must run before Accessibilite() and MarqueModifie(), which use the buttons it
    // creates.
    tout->addLayout(Boutons());
    Accessibilite();
    // Nothing is unsaved at the start: "Enregistrer" and "Annuler" begin disabled.
    MarqueModifie(false);
    resize(sizeHint());
}

Horavox::~Horavox() = default;

// The four buttons under the pages, in a row of equal widths.
QBoxLayout* Horavox::Boutons() {
    // QT_TR_NOOP only marks the texts for translation; tr() translates them when each button is
    // created.
    const struct {
        QPushButton** bouton;
        const char* nom;
        const char* texte;
    } boutons[] = {{&m_cdeOk, "Cde_Ok", QT_TR_NOOP("&Enregistrer")},
                   {&m_cdeAnnuler, "Cde_Annuler", QT_TR_NOOP("&Annuler")},
                   {&m_cdeMinimise, "Cde_Minimise", QT_TR_NOOP("&Minimiser")},
                   {&m_cdeQuitter, "Cde_Quitter", QT_TR_NOOP("&Quitter")}};
    auto* ligne = new QHBoxLayout;
    ligne->setContentsMargins(6, 0, 6, 0);
    ligne->setSpacing(6);
    for (const auto& b : boutons) {
        *b.bouton = new QPushButton(tr(b.texte), this);
        (*b.bouton)->setObjectName(b.nom);
        (*b.bouton)->setAutoDefault(false);
        ligne->addWidget(*b.bouton, 1);
    }
    m_cdeMinimise->setDefault(true); // Enter
    connect(m_cdeOk, &QPushButton::clicked, this, &Horavox::Enregistre);
    connect(m_cdeAnnuler, &QPushButton::clicked, this, &Horavox::Annule);
    connect(m_cdeMinimise, &QPushButton::clicked, this, &Horavox::Minimise);
    connect(m_cdeQuitter, &QPushButton::clicked, this, &Horavox::quitterDemande);
    return ligne;
}

// Names for a screen reader where no text names a control, and the keyboard's order: the
// pages' tabs, the page shown, then the four buttons.
void Horavox::Accessibilite() {
    m_folder->setAccessibleName(tr("Pages"));
    m_folder->tabBar()->setAccessibleName(tr("Pages"));
    m_connexions->DateDeb()->setAccessibleName(tr("Du"));
    m_connexions->DateFin()->setAccessibleName(tr("au"));
    if (auto* liste = m_connexions->findChild<QAbstractItemView*>("Liste"))
        liste->setAccessibleName(tr("Liste des connections"));
    m_feries->TabFerie()->setAccessibleName(tr("Années des fériés"));
    m_feries->TabFerie()->tabBar()->setAccessibleName(tr("Années des fériés"));
    m_feries->An()->setAccessibleName(tr("Choix de l'année"));
    m_feries->An()->view()->setAccessibleName(tr("Choix de l'année"));

    setTabOrder(m_folder->tabBar(), m_connexions->DateDeb());
    setTabOrder(m_connexions->DateDeb(), m_connexions->DateFin());
    setTabOrder(m_connexions->DateFin(), m_connexions->Cde_Lister());
    QWidget* bas[] = {m_cdeOk, m_cdeAnnuler, m_cdeMinimise, m_cdeQuitter};
    // Chained in pairs: Ok→Annuler, Annuler→Minimiser, Minimiser→Quitter.
    for (size_t i = 1; i < std::size(bas); ++i)
        setTabOrder(bas[i - 1], bas[i]);
}

bool Horavox::Modifie() const {
    // The unsaved state is read from the button, because it is stored nowhere else.
    return m_cdeOk->isEnabled();
}

void Horavox::MarqueModifie(bool modifie) {
    m_cdeOk->setEnabled(modifie);
    m_cdeAnnuler->setEnabled(modifie);
}

// A locked tab disables its page too: an editor of the page that returns afterwards finds
// it so and writes nothing.
void Horavox::VerrouillePages(bool verrou) {
    // Indices follow the order of addTab: 1 is Options, 2 is Sons.
    m_folder->setTabEnabled(1, !verrou);
    m_folder->setTabEnabled(2, !verrou);
}

void Horavox::AffichePage(int i) {
    // showNormal() first brings a minimised window back before it is raised and given focus.
    showNormal();
    raise();
    activateWindow();
    m_folder->setCurrentIndex(i);
    show();
}

void Horavox::RafraichitForfait() {
    m_options->RafraichitForfait();
}

void Horavox::Recharge() {
    // A copy of the options before the load, so Montre can tell what the load moved.
    const Reglages avant = m_r;
    LitIni(m_m, m_r, m_f, m_horloge.now().date());
    Montre(avant);
}

void Horavox::RechargeDebutConnexion() {
    Recharge();
    // Clears the mark even when the load moved an option.
    MarqueModifie(false);
}

// "&Annuler", "&Minimiser", Esc: the saved options come back, clean. While a connection is
// open its metering keeps its own tariff, prices and allowance.
void Horavox::RetourAuxReglagesEnregistres() {
    const Reglages avant = m_r;
    // The metering is copied before LitIni overwrites it, and put back if a connection is open.
    const EtatComptage comptage = m_f;
    LitIni(m_m, m_r, m_f, m_horloge.now().date());
    if (m_e.EnConnexion) {
        GardeTarification(avant, m_r);
        m_f = comptage;
    }
    Montre(avant);
    MarqueModifie(false);
}

bool Horavox::AfficheReglages() {
    // The result is one of the reasons Montre marks the options as changed.
    const bool optionDeplacee = m_options->AfficheChargement();
    m_connexions->Affiche();
    m_sons->Affiche();
    return optionDeplacee;
}

// Shows the options just loaded over `avant`.
void Horavox::Montre(const Reglages& avant) {
    bool marque = AfficheReglages();
    // The sound choices and the check boxes mark a change when the load moves them.
    if (avant.OptSonAlb != m_r.OptSonAlb || avant.ListSounds[0] != m_r.ListSounds[0] ||
        avant.ListSounds[1] != m_r.ListSounds[1] || avant.CkDitNbre != m_r.CkDitNbre ||
        avant.CkDitVolume != m_r.CkDitVolume || avant.CkDitPrevu != m_r.CkDitPrevu ||
        avant.CkHeure != m_r.CkHeure)
        marque = true;
    // Montre only sets the mark and never clears it, so an earlier unsaved change stays marked.
    if (marque) MarqueModifie(true);
}

void Horavox::Enregistre() {
    // On failure the buttons stay enabled, so a later "Enregistrer" can try again.
    if (!SauveIni(m_m, m_r, m_f)) {
        // Nothing is lost: the options stay marked as unsaved.
        m_d.Avertissement(m_m.DerniereErreur(), tr("Enregistrer"));
        return;
    }
    MarqueModifie(false);
}

void Horavox::Annule() {
    RetourAuxReglagesEnregistres();
}

void Horavox::Minimise() {
    RetourAuxReglagesEnregistres();
    // The saved options are restored before the window hides, so it reopens clean.
    hide();
}

void Horavox::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The hide waits for the event loop, so the state change can finish first; if the window was
    // restored in between, it stays shown.
    if (e->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) hide();
        });
}

// The window has no close command: it is hidden by "&Minimiser" and left by "&Quitter".
void Horavox::closeEvent(QCloseEvent* e) {
    // Ignored, so a close request never hides or destroys the dialog.
    e->ignore();
}

void Horavox::reject() {
    // Esc cancels only when there is something to cancel. Otherwise it does nothing, because
    // QDialog's default reject() is not called, so the window is not hidden.
    if (m_cdeAnnuler->isEnabled()) Annule();
}
