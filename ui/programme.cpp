#include "ui/programme.h"

#include "base/dates.h"
#include "base/generale.h"
#include "base/horloge.h"
#include "clock/mise_a_heure.h"
#include "core/moniteur.h"
#include "core/sonde.h"
#include "history/historique.h"
#include "holidays/page_feries.h"
#include "settings/magasin.h"
#include "ui/dialogues_qt.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/menu_icone.h"
#include "voice/file_sons.h"
#include "voice/voix.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

Programme::Programme(Parties parties, Magasin& magasin, QString dossierHistorique, QObject* parent)
    : QObject(parent), m_parties(parties), m_magasin(magasin), m_timerConnexion(new QTimer(this)) {
    if (!m_parties.dialogues) m_dialoguesReels = std::make_unique<DialoguesQt>();
    m_dialogues = m_parties.dialogues ? m_parties.dialogues : m_dialoguesReels.get();
    m_sons = std::make_unique<FileSons>(m_parties.audio);
    m_historique = std::make_unique<Historique>(dossierHistorique);
    m_miseAHeure = std::make_unique<MiseAHeureInternet>(
        m_magasin, m_parties.requete, m_parties.regleur,
        [this](const QString& clip) { m_sons->DitSon(clip, true); });
    m_moniteur = std::make_unique<Moniteur>(m_reglages, m_etat, *this, m_magasin);
    m_fenetre = std::make_unique<Horavox>(m_reglages, m_etat, m_magasin, *m_dialogues, *m_sons,
                                          m_parties.horloge);
    if (m_dialoguesReels)
        static_cast<DialoguesQt*>(m_dialoguesReels.get())->setParent(m_fenetre.get());
    m_entree = std::make_unique<EntreeNotification>();
    m_menu = std::make_unique<MenuIcone>(*m_fenetre, m_etat, *m_dialogues);

    Relie(*m_entree, *m_menu);
    connect(m_menu.get(), &MenuIcone::ditSomme, this, [this] { AnnonceDureePrix(false); });
    connect(m_menu.get(), &MenuIcone::metHeure, this, [this] { m_miseAHeure->MiseAHeure(); });
    connect(m_menu.get(), &MenuIcone::quitter, this, &Programme::Quitter);
    connect(m_fenetre.get(), &Horavox::quitterDemande, this, &Programme::Quitter);

    m_timerConnexion->setInterval(1000);
    m_timerConnexion->setTimerType(Qt::PreciseTimer);
    connect(m_timerConnexion, &QTimer::timeout, this, &Programme::TickConnexion);
}

Programme::~Programme() = default;

void Programme::Demarre() {
    DefinitSepDecimal(SeparateurDecimal());
    m_etat = EtatConnexion{};
    m_fenetre->LitIni();
    const QDate aujourdhui = m_parties.horloge.now().date();
    m_fenetre->Feries().AfficheAnneeEnCours(m_moniteur->Feries(aujourdhui));
    m_anneeAffichee = aujourdhui.year();
    m_fenetre->MarqueModifie(false);
    m_fenetre->setWindowIcon(IconeEtat("TELROUGERAC"));
    m_entree->Ajoute(m_fenetre->windowIcon(), "En attente de connection");
    m_fenetre->hide();
    m_timerConnexion->start();
}

void Programme::TickConnexion() {
    // A tick that arrives inside a nested loop of an earlier one (a modal box) waits for
    // the next second: one connection is never opened or closed twice.
    if (m_dansTick || m_arrete) return;
    m_dansTick = true;
    const QDateTime maintenant = m_parties.horloge.now();
    const ResultatSonde sonde = m_parties.sonde.ModemConnecte();
    if (sonde.erreur) AvertitSonde(sonde.erreur, sonde.description);
    m_moniteur->Tick(maintenant, sonde.connecte && !sonde.erreur);
    m_historique->Reessaie();
    if (maintenant.date().year() != m_anneeAffichee) {
        m_anneeAffichee = maintenant.date().year();
        m_fenetre->Feries().AfficheAnneeEnCours(m_moniteur->Feries(maintenant.date()));
    }
    m_dansTick = false;
}

void Programme::Quitter() {
    if (m_arrete) return;
    if (m_dialogues->Question("Etes vous sur de vouloir quitter Horavox ?", "Quitter Horavox"))
        Arrete(false);
}

void Programme::Arrete(bool silencieux) {
    if (m_arrete) return;
    m_arrete = true;
    m_timerConnexion->stop();
    m_menu->FermeImage();
    if (!silencieux && m_fenetre->Modifie() &&
        m_dialogues->Question("Voulez-vous enregistrer la configuration actuelle ?",
                              "Enregistrer")) {
        m_fenetre->SauveIni();
        m_fenetre->MarqueModifie(false);
    }
    m_entree->Supprime();
    const ResultatSonde sonde = m_parties.sonde.ModemConnecte();
    if (sonde.erreur && !silencieux)
        m_dialogues->Avertissement(QString::number(sonde.erreur) + " : " + sonde.description,
                                   "ERREUR");
    const bool enregistree =
        m_moniteur->Arret(m_parties.horloge.now(), sonde.connecte && !sonde.erreur);
    if (enregistree && !silencieux)
        m_dialogues->Avertissement("Une connection en court à été enregistré comme terminée !",
                                   "Horavox");
    m_fenetre->hide();
    emit termine();
}

void Programme::DitSonDeb() {
    ::DitSonDeb(m_magasin, *m_sons);
}
void Programme::DitSonFin() {
    ::DitSonFin(m_magasin, *m_sons);
}
void Programme::DitSon(const QString& clip) {
    m_sons->DitSon(clip, true);
}
void Programme::LitIni() {
    m_fenetre->LitIni();
}
void Programme::SauveIni() {
    m_fenetre->SauveIni();
}
void Programme::CacheFenetre() {
    m_fenetre->hide();
}
void Programme::MiseAHeure() {
    m_miseAHeure->MiseAHeure();
}
void Programme::ReglagesModifies() {
    m_fenetre->RafraichitForfait();
}

void Programme::VerrouillePages(bool verrou) {
    m_fenetre->VerrouillePages(verrou);
    m_menu->VerrouillePages(verrou);
}

void Programme::AnnonceDureePrix(bool periodique) {
    ::AnnonceDureePrix(periodique, m_etat, *m_sons);
}

void Programme::Ecris(const QString& debut, const QString& fin) {
    if (m_historique->Ecris(debut, fin, m_etat.PrixConnexion)) return;
    // Kept in memory and written at a later tick; the user is told once.
    QString texte = "L'historique " + CheminHistorique(m_historique->Dossier()) +
                    " ne peut pas être écrit pour le moment";
    if (!m_historique->DerniereErreur().isEmpty())
        texte += " (" + m_historique->DerniereErreur() + ")";
    AvertitNonBloquant(m_avertissementHistorique,
                       texte + ". La connexion est gardée et sera enregistrée dès que possible.",
                       "Horavox");
}

void Programme::ModifieIcone(const QString& icone, const QString& infobulle) {
    const QIcon image = IconeEtat(icone);
    if (!image.isNull()) m_fenetre->setWindowIcon(image);
    m_entree->Modifie(m_fenetre->windowIcon(), infobulle);
}

void Programme::AvertitSonde(int erreur, const QString& description) {
    AvertitNonBloquant(m_avertissementSonde, QString::number(erreur) + " : " + description,
                       "ERREUR");
}

// The tick goes on while the box is open; a lasting failure never piles up windows.
void Programme::AvertitNonBloquant(QPointer<QMessageBox>& boite, const QString& texte,
                                   const QString& titre) {
    if (boite) return;
    if (m_parties.dialogues) { // tests answer every box
        m_parties.dialogues->Avertissement(texte, titre);
        return;
    }
    boite = new QMessageBox(QMessageBox::Warning, titre, texte, QMessageBox::Ok, m_fenetre.get());
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->show();
}
