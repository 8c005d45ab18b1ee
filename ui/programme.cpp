#include "ui/programme.h"

#include "base/dates.h"
#include "base/generale.h"
#include "base/horloge.h"
#include "base/reveil.h"
#include "clock/mise_a_heure.h"
#include "core/changement.h"
#include "core/forfait_donnees.h"
#include "core/journal.h"
#include "core/lien_mesure.h"
#include "core/mise_en_veille.h"
#include "core/moniteur.h"
#include "core/reprise.h"
#include "core/sonde.h"
#include "history/historique.h"
#include "history/table_connexions.h"
#include "holidays/page_feries.h"
#include "settings/catalogue.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "ui/dialogues_qt.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/menu_icone.h"
#include "ui/notifications_bureau.h"
#include "voice/annonces.h"
#include "voice/file_sons.h"
#include "voice/voix.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

namespace {

QString TitreDonnees() {
    return QCoreApplication::translate("Programme", "Forfait de données");
}

QString TitreBudget() {
    return QCoreApplication::translate("Programme", "Budget mensuel");
}

const QString kIconeEpuise = QStringLiteral("TELEPUISE");

// « 19 : No such device »: the probe's failure, its number and what the system says of it.
QString ErreurSonde(const ResultatSonde& sonde) {
    return QCoreApplication::translate("Programme", "%1 : %2")
        .arg(QString::number(sonde.erreur), sonde.description);
}

// « Il reste 1,2 Go du forfait de données (80 % utilisés). », or the allowance spent.
QString TexteAlerteDonnees(int pourcent, quint64 reste) {
    if (pourcent >= 100)
        return QCoreApplication::translate("Programme", "Le forfait de données est épuisé.");
    return QCoreApplication::translate("Programme",
                                       "Il reste %1 du forfait de données (%2 % utilisés).")
        .arg(FormatVolume(reste), QString::number(pourcent));
}

} // namespace

Programme::Programme(Parties parties, Magasin& magasin, QString dossierHistorique,
                     QString dossierEtat, QObject* parent)
    : QObject(parent), m_parties(parties), m_magasin(magasin), m_timerConnexion(new QTimer(this)) {
    if (!m_parties.dialogues) m_dialoguesReels = std::make_unique<DialoguesQt>();
    if (!m_parties.reveil) m_reveilSysteme = std::make_unique<ReveilSysteme>();
    m_reveil = m_parties.reveil ? m_parties.reveil : m_reveilSysteme.get();
    m_reveil->SurSonnerie([this] { TickConnexion(); });
    m_dialogues = m_parties.dialogues ? m_parties.dialogues : m_dialoguesReels.get();
    m_sons = std::make_unique<FileSons>(m_parties.audio);
    m_historique = std::make_unique<Historique>(dossierHistorique);
    m_reprise = std::make_unique<Reprise>(*m_historique, m_magasin,
                                          dossierEtat.isEmpty() ? RepEtat() : dossierEtat);
    m_miseAHeure = std::make_unique<MiseAHeureInternet>(
        m_magasin, m_parties.requete, m_parties.regleur, *m_dialogues, m_parties.horloge,
        [this](const QString& clip) { m_sons->DitSon(clip, true); });
    connect(m_miseAHeure.get(), &MiseAHeureInternet::message, this, [this](const QString& texte) {
        Avertit(m_messageHorloge, texte,
                QCoreApplication::translate("Programme", "Mise à l'heure"));
    });
    m_moniteur = std::make_unique<Moniteur>(m_reglages, m_comptage, m_etat, *this);
    m_entree = std::make_unique<EntreeNotification>();
    m_menu =
        std::make_unique<MenuIcone>([this](int page) { AffichePage(page); }, m_etat, *m_dialogues);

    Relie(*m_entree, *m_menu);
    connect(m_menu.get(), &MenuIcone::ditSomme, this, [this] { AnnonceDureePrix(false); });
    connect(m_menu.get(), &MenuIcone::metHeure, this, [this] { m_miseAHeure->MiseAHeure(); });
    connect(m_menu.get(), &MenuIcone::quitter, this, &Programme::Quitter);

    m_timerConnexion->setInterval(1000);
    m_timerConnexion->setTimerType(Qt::PreciseTimer);
    connect(m_timerConnexion, &QTimer::timeout, this, &Programme::TickConnexion);
}

Programme::~Programme() {
    m_reveil->Arrete();
    m_reveil->SurSonnerie({});
    if (m_fenetre) m_fenetre->removeEventFilter(this);
}

// Four pages of widgets, their fonts and texts laid out: made when first shown, not at start.
Horavox& Programme::Fenetre() {
    if (!m_fenetre) FaitFenetre();
    return *m_fenetre;
}

void Programme::FaitFenetre() {
    m_fenetre = std::make_unique<Horavox>(m_reglages, m_comptage, m_etat, m_magasin, *m_dialogues,
                                          *m_sons, m_parties.horloge, m_historique->Dossier());
    if (m_dialoguesReels)
        static_cast<DialoguesQt*>(m_dialoguesReels.get())->setParent(m_fenetre.get());
    connect(m_fenetre.get(), &Horavox::quitterDemande, this, &Programme::Quitter);
    m_fenetre->installEventFilter(this);
    m_fenetre->AfficheReglages();
    m_fenetre->Feries().AfficheAnneeEnCours(m_moniteur->Feries(m_parties.horloge.now().date()));
    m_fenetre->VerrouillePages(m_etat.EnConnexion);
    m_fenetre->MarqueModifie(m_modifie);
    m_fenetre->setWindowIcon(m_icone);
}

void Programme::AffichePage(int page) {
    Fenetre().AffichePage(page);
}

bool Programme::Modifie() const {
    return m_fenetre ? m_fenetre->Modifie() : m_modifie;
}

void Programme::MarqueModifie(bool modifie) {
    m_modifie = modifie;
    if (m_fenetre) m_fenetre->MarqueModifie(modifie);
}

void Programme::Demarre() {
    DefinitSepDecimal(SeparateurDecimal());
    m_etat = EtatConnexion{};
    const QString reprise = m_reprise->Reprend();
    if (!reprise.isEmpty()) Avertit(m_messageReprise, reprise, "Horavox");
    RechargeOptions();
    m_anneeAffichee = m_parties.horloge.now().date().year();
    m_icone = IconeEtat("TELROUGERAC");
    m_iconeAffichee = "TELROUGERAC";
    m_entree->Ajoute(m_icone, InfobulleAttente());
    if (const int fd = m_parties.sonde.Nouvelles(); fd >= 0 && !m_nouvelles) {
        m_nouvelles = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_nouvelles->setEnabled(false);
        connect(m_nouvelles, &QSocketNotifier::activated, this, &Programme::TickConnexion);
    }
    if (m_parties.veille)
        m_parties.veille->Suit([this] { AvantVeille(); },
                               [this] {
                                   if (!m_dansTick) TickConnexion(); // the gap, at once
                               });
    m_timerConnexion->start();
}

void Programme::AvantVeille() {
    if (!m_dansTick) TickConnexion();
    m_moniteur->NoteJournal();
}

void Programme::TickConnexion() {
    // A tick that arrives inside a nested loop of an earlier one (a modal box) waits for
    // the next second: one connection is never opened or closed twice.
    if (m_dansTick || m_arrete) return;
    m_dansTick = true;
    // The news stay unread until the probe below: no second call while this one runs.
    if (m_nouvelles) m_nouvelles->setEnabled(false);
    const QDateTime maintenant = m_parties.horloge.now();
    const qint64 monotone = m_parties.horloge.monotonicMs();
    const ResultatSonde sonde = m_parties.sonde.ModemConnecte();
    if (sonde.erreur) Avertit(m_avertissementSonde, ErreurSonde(sonde), tr("ERREUR"));
    const bool connecte = sonde.connecte && !sonde.erreur;
    // The link's counters are read on connected ticks only: an idle tick reads nothing more.
    std::optional<CompteursLien> compteurs;
    if (connecte) compteurs = m_parties.sonde.Compteurs();
    m_moniteur->Tick(maintenant, monotone, connecte, compteurs);
    m_reprise->Reessaie(m_etat.EnConnexion);
    if (maintenant.date().year() != m_anneeAffichee) {
        m_anneeAffichee = maintenant.date().year();
        if (m_fenetre)
            m_fenetre->Feries().AfficheAnneeEnCours(m_moniteur->Feries(maintenant.date()));
    }
    m_dansTick = false;
    Rythme();
}

// Between connections the program sleeps until something it shows or records can change:
// the kernel's news of the links, or the next instant the idle icon, the day or the
// allowance can change (the Reveil, armed again at every wake). It beats every second
// during a connection, as it always did, while the window is shown (its options may
// change the icon), while records wait for the history, and when the probe has no news.
void Programme::Rythme() {
    if (m_nouvelles && m_parties.sonde.Nouvelles() != int(m_nouvelles->socket())) {
        delete m_nouvelles; // the probe gave its news up: it is asked every second
        m_nouvelles = nullptr;
    }
    const bool battement =
        !m_arrete && (m_etat.EnConnexion || !m_nouvelles || (m_fenetre && m_fenetre->isVisible()) ||
                      m_historique->EnAttente() > 0);
    if (m_nouvelles) m_nouvelles->setEnabled(!m_arrete && !battement);
    if (battement) {
        m_reveil->Arrete();
        if (!m_timerConnexion->isActive()) m_timerConnexion->start();
        return;
    }
    m_timerConnexion->stop();
    if (m_arrete)
        m_reveil->Arrete();
    else
        m_reveil->ArmeA(ProchainChangement(m_reglages, m_parties.horloge.now()));
}

bool Programme::eventFilter(QObject* objet, QEvent* e) {
    if (objet == m_fenetre.get() && e->type() == QEvent::Show) Rythme();
    // Options changed just before the window went may change the icon: a tick looks (a
    // connection keeps its own beat).
    if (objet == m_fenetre.get() && e->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] {
            if (!m_etat.EnConnexion) TickConnexion();
        });
    return QObject::eventFilter(objet, e);
}

void Programme::Quitter() {
    if (m_arrete) return;
    if (m_dialogues->Question(
            QCoreApplication::translate("Programme", "Etes vous sur de vouloir quitter Horavox ?"),
            QCoreApplication::translate("Programme", "Quitter Horavox")))
        Arrete(false);
}

void Programme::Arrete(bool silencieux) {
    if (m_arrete) return;
    m_arrete = true;
    m_silencieux = silencieux;
    Rythme();
    m_menu->FermeImage();
    // The connection ends when the quit is decided: whatever the link does while the
    // questions below are open, and even when it dropped since the last tick.
    const QDateTime fin = m_parties.horloge.now();
    const qint64 monotone = m_parties.horloge.monotonicMs();
    const ResultatSonde sonde = m_parties.sonde.ModemConnecte();
    m_etat.Connecte = sonde.connecte && !sonde.erreur;
    if (sonde.erreur && !silencieux) m_dialogues->Avertissement(ErreurSonde(sonde), tr("ERREUR"));
    const bool enregistree = m_moniteur->Arret(fin, monotone);
    m_historique->Reessaie(); // the records still waiting, once more
    if (!silencieux && Modifie() &&
        m_dialogues->Question(
            QCoreApplication::translate("Programme",
                                        "Voulez-vous enregistrer la configuration actuelle ?"),
            QCoreApplication::translate("Programme", "Enregistrer"))) {
        if (SauveIni(m_magasin, m_reglages, m_comptage))
            MarqueModifie(false);
        else
            m_dialogues->Avertissement(m_magasin.DerniereErreur(),
                                       QCoreApplication::translate("Programme", "Enregistrer"));
    }
    m_entree->Supprime();
    const QString bilan = BilanArret(enregistree);
    if (!bilan.isEmpty()) {
        QPointer<QMessageBox> aucune;
        Avertit(aucune, bilan, "Horavox");
    }
    if (m_fenetre) m_fenetre->hide();
    emit termine();
}

// What became of the connection and of the records that waited, told as it is.
QString Programme::BilanArret(bool enregistree) const {
    const Historique& h = *m_historique;
    const qsizetype n = h.EnAttente();
    if (n == 0)
        return enregistree ? tr("Une connection en court à été enregistré comme terminée !")
                           : QString();
    const bool plusieurs = n > 1;
    const qsizetype anciennes = enregistree ? n - 1 : n;
    const QString nombre = QString::number(anciennes);
    const QString sujet =
        !enregistree     ? (anciennes > 1 ? tr("%1 connexions terminées plus tôt").arg(nombre)
                                          : tr("Une connexion terminée plus tôt"))
        : anciennes == 0 ? tr("La connexion en cours")
        : anciennes == 1
            ? tr("La connexion en cours et une connexion terminée plus tôt")
            : tr("La connexion en cours et %1 connexions terminées plus tôt").arg(nombre);
    QString historique = CheminHistorique(h.Dossier());
    if (!h.DerniereErreur().isEmpty()) historique += " (" + h.DerniereErreur() + ")";
    QString texte = (plusieurs ? tr("%1 n'ont pas pu être écrites dans l'historique %2")
                               : tr("%1 n'a pas pu être écrite dans l'historique %2"))
                        .arg(sujet, historique);
    if (h.Attente().Sure())
        return texte + ". " +
               (plusieurs ? tr("Elles sont gardées dans %1 et seront ajoutées à l'historique au "
                               "prochain démarrage.")
                          : tr("Elle est gardée dans %1 et sera ajoutée à l'historique au "
                               "prochain démarrage."))
                   .arg(h.Attente().Chemin());
    texte += tr(", ni dans %1").arg(h.Attente().Chemin() + " (" + h.Attente().Erreur() + ")");
    if (enregistree && m_reprise->JournalGarde())
        return texte + ". " +
               tr("Le journal %1 garde la connexion en cours ; elle sera enregistrée au "
                  "prochain démarrage.")
                   .arg(CheminJournal(m_reprise->Dossier())) +
               (anciennes > 0 ? ' ' + (anciennes > 1 ? tr("Les autres sont perdues.")
                                                     : tr("L'autre est perdue."))
                              : QString());
    return texte + ". " + (plusieurs ? tr("Elles sont perdues.") : tr("Elle est perdue."));
}

void Programme::Ouverte() {
    DitSonDeb(m_reglages, *m_sons);
    // The connection is metered under the saved options: unsaved edits go.
    RechargeOptions();
    if (m_fenetre) m_fenetre->hide();
    VerrouillePages(true);
    if (m_reglages.CkHeure && ConnexionComptee(m_reglages, m_comptage, m_magasin))
        m_miseAHeure->MiseAHeure();
}

void Programme::Comptee(qint64 duree, const Montant& prix, const QString& icone) {
    const auto volume =
        m_etat.VolumeConnexion ? std::optional(m_etat.VolumeConnexion->Total()) : std::nullopt;
    ModifieIcone(DonneesEpuisees(m_reglages, m_comptage) ? kIconeEpuise : icone,
                 InfobulleConnexion(duree, prix, volume));
    VerifieBudget();
}

void Programme::EnAttente(const QString& icone) {
    ModifieIcone(icone, InfobulleAttente(), DetailAttente());
    VerifieBudget();
}

Estimations Programme::Estimation() {
    const QDateTime maintenant = m_parties.horloge.now();
    const QDate du = DebutEstimations(maintenant, m_reglages);
    if (du != m_tableDu || !m_tableLue.isValid() || m_tableLue.date() != maintenant.date() ||
        qAbs(m_tableLue.secsTo(maintenant)) >= 60) {
        m_tableEstimation = ListeConnexions(m_historique->Dossier(), du, maintenant.date(),
                                            HistoriqueAbsent::Laisse);
        m_tableDu = du;
        m_tableLue = maintenant;
    }
    return Estime(m_tableEstimation, ConnexionEnCoursDe(m_etat), maintenant, m_reglages);
}

QString Programme::DetailAttente() {
    const Estimations e = Estimation();
    QString detail = TexteMois(e.Mois, m_reglages.Unite);
    if (e.Forfait) detail += '\n' + TexteForfait(*e.Forfait, *m_reglages.TailleDonnees);
    return detail;
}

void Programme::AnnonceDue() {
    AnnonceDureePrix(true);
}

void Programme::ForfaitEpuise() {
    m_sons->DitSon("DEPASSE", true);
}

void Programme::ForfaitChange() {
    if (m_fenetre) m_fenetre->RafraichitForfait();
}

// Said, and shown on the desktop without waiting for it; the program's own message when
// no notification service answers. A spent allowance shows on the icon of every connection
// until it is renewed. Before, the day it runs out at this pace, when it will.
void Programme::AlerteDonnees(int pourcent, quint64 reste) {
    m_sons->DitClips(ClipsAlerteDonnees(pourcent, reste, LangueActive()));
    const bool epuise = pourcent >= 100;
    QString texte = TexteAlerteDonnees(pourcent, reste);
    if (const std::optional<EstimationForfait> f = epuise ? std::nullopt : Estimation().Forfait)
        if (const QString rythme = TexteEpuisement(*f); !rythme.isEmpty()) texte += ' ' + rythme;
    Bureau().Notifie({TitreDonnees(), texte, epuise ? kIconeEpuise : m_iconeAffichee, epuise},
                     [moi = QPointer<Programme>(this), texte] {
                         if (moi) moi->AvertitBureau(texte, TitreDonnees(), moi->m_messageDonnees);
                     });
    if (epuise && m_etat.EnConnexion) ModifieIcone(kIconeEpuise, m_entree->Infobulle());
}

void Programme::VerifieBudget() {
    if (!m_reglages.MontantBudget) return;
    const QDateTime maintenant = m_parties.horloge.now();
    const QDate jour = maintenant.date();
    const QDate debut = DernierRenouvellement(jour, m_reglages.JourBudget);
    const QDate fin = ProchainRenouvellement(jour, m_reglages.JourBudget);
    Montant depense = DepenseHistorique(debut, fin, maintenant);
    if (const auto c = ConnexionEnCoursDe(m_etat); c && c->Jour >= debut && c->Jour < fin)
        depense += c->Prix;
    const SituationBudget s =
        SituationDe(*m_reglages.MontantBudget, m_reglages.JourBudget, depense, maintenant);
    const EtatComptage avant = m_comptage;
    const std::vector<int> dues = AlertesBudgetDues(m_reglages, s, m_comptage);
    if (m_comptage != avant) SauveEtatBudget();
    for (const int alerte : dues)
        AlerteBudget(alerte, s);
}

Montant Programme::DepenseHistorique(const QDate& debut, const QDate& fin,
                                     const QDateTime& maintenant) {
    if (debut != m_depenseDu || !m_depenseLue.isValid() ||
        m_depenseLue.date() != maintenant.date() || qAbs(m_depenseLue.secsTo(maintenant)) >= 60) {
        const TableConnexions t = ListeConnexions(m_historique->Dossier(), debut, maintenant.date(),
                                                  HistoriqueAbsent::Laisse);
        m_depenseHistorique = PrixDesJours(t, debut, fin);
        m_depenseDu = debut;
        m_depenseLue = maintenant;
    }
    return m_depenseHistorique;
}

// Kept at once in the settings, and in the open connection's journal: neither a restart nor
// a kill gives the same warning twice.
void Programme::SauveEtatBudget() {
    {
        Magasin::Lot lot(m_magasin);
        m_magasin.Ecrit(Cle::Options, Cle::AlerteBudget, QString::number(m_comptage.AlerteBudget));
        m_magasin.Ecrit(Cle::Options, Cle::PeriodeBudget, DateLongue(m_comptage.PeriodeBudget));
    }
    if (m_etat.EnConnexion) m_moniteur->NoteJournal();
}

// Said, and shown on the desktop as the data allowance's warnings are.
void Programme::AlerteBudget(int alerte, const SituationBudget& s) {
    const Montant& budget = *m_reglages.MontantBudget;
    m_sons->DitClips(ClipsAlerteBudget(alerte, s.Depense, budget, s.Depassement, m_reglages.Unite,
                                       LangueActive()));
    const QString texte = TexteAlerteBudget(alerte, s, budget, m_reglages.Unite);
    Bureau().Notifie({TitreBudget(), texte, m_iconeAffichee, alerte == kBudget100},
                     [moi = QPointer<Programme>(this), texte] {
                         if (moi) moi->AvertitBureau(texte, TitreBudget(), moi->m_messageBudget);
                     });
}

void Programme::AvertitBureau(const QString& texte, const QString& titre,
                              QPointer<QMessageBox>& boite) {
    if (m_arrete) { // the program is gone from the screen: the error output only
        std::fputs(
            qPrintable(QCoreApplication::translate("Demarrage", "Horavox : %1\n").arg(texte)),
            stderr);
        return;
    }
    if (boite) { // still open: the latest warning replaces the earlier one
        boite->setText(texte);
        return;
    }
    Avertit(boite, texte, titre);
}

Notifications& Programme::Bureau() {
    if (m_parties.notifications) return *m_parties.notifications;
    if (!m_notificationsBureau) m_notificationsBureau = std::make_unique<NotificationsBureau>();
    return *m_notificationsBureau;
}

void Programme::Journal(const JournalConnexion& j) {
    const QString erreur = m_reprise->EcritJournal(j);
    if (!erreur.isEmpty()) Avertit(m_avertissementJournal, erreur, "Horavox");
}

void Programme::Fermee(const ConnexionFermee& c) {
    if (!c.arret) DitSonFin(m_reglages, *m_sons);
    // The record, and the allowance the connection used saved with the options.
    const Reprise::Cloture fin = m_reprise->Clos(c, m_reglages, m_comptage);
    m_tableLue = {}; // the estimates count the new record
    m_depenseLue = {};
    if (!fin.historique && !m_arrete) AvertitHistorique();
    if (!c.arret) VerrouillePages(false);
    if (!fin.options) OptionsNonEnregistrees();
}

void Programme::RechargeOptions() {
    if (m_fenetre) {
        m_fenetre->RechargeDebutConnexion();
    } else {
        LitIni(m_magasin, m_reglages, m_comptage, m_parties.horloge.now().date());
        m_modifie = false;
    }
    SuitLienMesure();
}

// The system's metered connection is followed from the first time the options choose it.
// What it says wakes the idle program, as the kernel's news of the links do.
void Programme::SuitLienMesure() {
    if (m_reglages.Lien != LienSurveille::Mesuree || !m_parties.lienMesure) return;
    m_parties.lienMesure->Suit([this] {
        if (m_reglages.Lien != LienSurveille::Mesuree) return;
        if (m_parties.lienMesure->Etat().quoi == EtatLienMesure::Absent && !m_absenceLienDite) {
            m_absenceLienDite = true;
            Avertit(m_avertissementLien,
                    QCoreApplication::translate(
                        "Programme",
                        "NetworkManager ne répond pas sur le bus système : la connexion marquée "
                        "« mesurée » par le système ne peut pas être connue. Horavox mesure le "
                        "premier lien PPP."),
                    "Horavox");
        }
        if (!m_etat.EnConnexion && !m_dansTick) TickConnexion();
    });
}

void Programme::OptionsNonEnregistrees() {
    // Nothing is lost: the options stay in memory, marked as unsaved, for the next save.
    MarqueModifie(true);
    Avertit(m_avertissementReglages, m_magasin.DerniereErreur(),
            QCoreApplication::translate("Programme", "Enregistrer"));
}

void Programme::VerrouillePages(bool verrou) {
    if (m_fenetre) m_fenetre->VerrouillePages(verrou);
    m_menu->VerrouillePages(verrou);
}

// The menu's sum adds the month's estimate when asked (CkDitPrevu) and there is one.
void Programme::AnnonceDureePrix(bool periodique) {
    QStringList suite;
    if (!periodique && m_reglages.CkDitPrevu)
        if (const std::optional<qint64> prevu = PrixPrevuArrondi(Estimation().Mois))
            suite = ClipsPrevuMois(*prevu, m_reglages.Unite, LangueActive());
    ::AnnonceDureePrix(periodique, m_etat, m_reglages.Unite, *m_sons, m_reglages.CkDitVolume,
                       suite);
}

// The record is kept in memory and written at a later tick; the user is told once (when
// quitting, by the closing message).
void Programme::AvertitHistorique() {
    QString texte = tr("L'historique %1 ne peut pas être écrit pour le moment")
                        .arg(CheminHistorique(m_historique->Dossier()));
    if (!m_historique->DerniereErreur().isEmpty())
        texte += " (" + m_historique->DerniereErreur() + ")";
    Avertit(m_avertissementHistorique,
            texte + ". " + tr("La connexion est gardée et sera enregistrée dès que possible."),
            "Horavox");
}

void Programme::ModifieIcone(const QString& icone, const QString& infobulle,
                             const QString& detail) {
    // The icon changes a few times a day; the tooltip every second of a connection.
    if (icone != m_iconeAffichee) {
        const QIcon image = IconeEtat(icone);
        if (!image.isNull()) {
            m_icone = image;
            if (m_fenetre) m_fenetre->setWindowIcon(image);
        }
        m_iconeAffichee = icone;
    }
    m_entree->Modifie(m_icone, infobulle, detail);
}

void Programme::Avertit(QPointer<QMessageBox>& boite, const QString& texte, const QString& titre) {
    if (m_arrete && m_silencieux) { // closed by a signal: no box, the error output only
        std::fputs(
            qPrintable(QCoreApplication::translate("Demarrage", "Horavox : %1\n").arg(texte)),
            stderr);
        return;
    }
    if (boite) return;         // a lasting failure never piles up windows
    if (m_parties.dialogues) { // tests answer every box
        m_parties.dialogues->Avertissement(texte, titre);
        return;
    }
    if (m_arrete) { // quitting: the box must be read before the program ends
        m_dialogues->Avertissement(texte, titre);
        return;
    }
    // The tick goes on while the box is open.
    boite = new QMessageBox(QMessageBox::Warning, titre, texte, QMessageBox::Ok, m_fenetre.get());
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->show();
}
