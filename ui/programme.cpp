#include "ui/programme.h"

#include "base/dates.h"
#include "base/generale.h"
#include "base/horloge.h"
#include "clock/mise_a_heure.h"
#include "core/journal.h"
#include "core/moniteur.h"
#include "core/sonde.h"
#include "history/historique.h"
#include "holidays/page_feries.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"
#include "ui/dialogues_qt.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/menu_icone.h"
#include "voice/file_sons.h"
#include "voice/voix.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

Programme::Programme(Parties parties, Magasin& magasin, QString dossierHistorique,
                     QString dossierEtat, QObject* parent)
    : QObject(parent), m_parties(parties), m_magasin(magasin), m_timerConnexion(new QTimer(this)),
      m_dossierEtat(dossierEtat.isEmpty() ? RepEtat() : std::move(dossierEtat)) {
    if (!m_parties.dialogues) m_dialoguesReels = std::make_unique<DialoguesQt>();
    m_dialogues = m_parties.dialogues ? m_parties.dialogues : m_dialoguesReels.get();
    m_sons = std::make_unique<FileSons>(m_parties.audio);
    m_historique = std::make_unique<Historique>(dossierHistorique);
    m_miseAHeure = std::make_unique<MiseAHeureInternet>(
        m_magasin, m_parties.requete, m_parties.regleur,
        [this](const QString& clip) { m_sons->DitSon(clip, true); });
    m_moniteur = std::make_unique<Moniteur>(m_reglages, m_etat, *this, m_magasin);
    m_entree = std::make_unique<EntreeNotification>();
    m_menu =
        std::make_unique<MenuIcone>([this](int page) { AffichePage(page); }, m_etat, *m_dialogues);

    Relie(*m_entree, *m_menu);
    m_entree->VeillePar(*m_timerConnexion);
    connect(m_menu.get(), &MenuIcone::ditSomme, this, [this] { AnnonceDureePrix(false); });
    connect(m_menu.get(), &MenuIcone::metHeure, this, [this] { m_miseAHeure->MiseAHeure(); });
    connect(m_menu.get(), &MenuIcone::quitter, this, &Programme::Quitter);

    m_timerConnexion->setInterval(1000);
    m_timerConnexion->setTimerType(Qt::PreciseTimer);
    connect(m_timerConnexion, &QTimer::timeout, this, &Programme::TickConnexion);
}

Programme::~Programme() = default;

// Four pages of widgets, their fonts and texts laid out: made when first shown, not at start.
Horavox& Programme::Fenetre() {
    if (!m_fenetre) FaitFenetre();
    return *m_fenetre;
}

void Programme::FaitFenetre() {
    m_fenetre = std::make_unique<Horavox>(m_reglages, m_etat, m_magasin, *m_dialogues, *m_sons,
                                          m_parties.horloge, m_historique->Dossier());
    if (m_dialoguesReels)
        static_cast<DialoguesQt*>(m_dialoguesReels.get())->setParent(m_fenetre.get());
    connect(m_fenetre.get(), &Horavox::quitterDemande, this, &Programme::Quitter);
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

void Programme::ChargeReglages() {
    if (m_fenetre) {
        m_fenetre->RechargeDebutConnexion();
    } else {
        ::LitIni(m_magasin, m_reglages, m_parties.horloge.now().date());
        m_modifie = false;
    }
}

void Programme::Demarre() {
    DefinitSepDecimal(SeparateurDecimal());
    m_etat = EtatConnexion{};
    QDir().mkpath(m_dossierEtat);
    m_historique->GardeAttente(m_dossierEtat);
    ReprendJournal();
    ChargeReglages();
    m_anneeAffichee = m_parties.horloge.now().date().year();
    m_icone = IconeEtat("TELROUGERAC");
    m_iconeAffichee = "TELROUGERAC";
    m_entree->Ajoute(m_icone, "En attente de connection");
    m_timerConnexion->start();
}

void Programme::TickConnexion() {
    // A tick that arrives inside a nested loop of an earlier one (a modal box) waits for
    // the next second: one connection is never opened or closed twice.
    if (m_dansTick || m_arrete) return;
    m_dansTick = true;
    const QDateTime maintenant = m_parties.horloge.now();
    const qint64 monotone = m_parties.horloge.monotonicMs();
    const ResultatSonde sonde = m_parties.sonde.ModemConnecte();
    if (sonde.erreur) AvertitSonde(sonde.erreur, sonde.description);
    m_moniteur->Tick(maintenant, monotone, sonde.connecte && !sonde.erreur);
    m_historique->Reessaie();
    if (m_journalAEffacer && !m_etat.EnConnexion) EffaceJournalSiSur();
    if (maintenant.date().year() != m_anneeAffichee) {
        m_anneeAffichee = maintenant.date().year();
        if (m_fenetre)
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
    m_silencieux = silencieux;
    m_timerConnexion->stop();
    m_menu->FermeImage();
    // The connection ends when the quit is decided: whatever the link does while the
    // questions below are open, and even when it dropped since the last tick.
    const QDateTime fin = m_parties.horloge.now();
    const qint64 monotone = m_parties.horloge.monotonicMs();
    const ResultatSonde sonde = m_parties.sonde.ModemConnecte();
    m_etat.Connecte = sonde.connecte && !sonde.erreur;
    if (sonde.erreur && !silencieux)
        m_dialogues->Avertissement(QString::number(sonde.erreur) + " : " + sonde.description,
                                   "ERREUR");
    const bool enregistree = m_moniteur->Arret(fin, monotone);
    m_historique->Reessaie(); // the records still waiting, once more
    if (!silencieux && Modifie() &&
        m_dialogues->Question("Voulez-vous enregistrer la configuration actuelle ?",
                              "Enregistrer")) {
        if (::SauveIni(m_magasin, m_reglages))
            MarqueModifie(false);
        else
            m_dialogues->Avertissement(m_magasin.DerniereErreur(), "Enregistrer");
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
        return enregistree ? "Une connection en court à été enregistré comme terminée !"
                           : QString();
    const bool plusieurs = n > 1;
    const qsizetype anciennes = enregistree ? n - 1 : n;
    QString texte = enregistree ? QString("La connexion en cours") : QString();
    if (anciennes > 0) {
        if (enregistree) texte += " et ";
        texte += anciennes > 1 ? QString::number(anciennes) + " connexions terminées plus tôt"
                               : QString("une connexion terminée plus tôt");
        texte[0] = texte[0].toUpper();
    }
    texte += (plusieurs ? " n'ont pas pu être écrites" : " n'a pas pu être écrite") +
             QString(" dans l'historique ") + CheminHistorique(h.Dossier());
    if (!h.DerniereErreur().isEmpty()) texte += " (" + h.DerniereErreur() + ")";
    if (h.AttenteSure())
        return texte + (plusieurs ? ". Elles sont gardées dans " : ". Elle est gardée dans ") +
               h.CheminAttente() + (plusieurs ? " et seront ajoutées" : " et sera ajoutée") +
               " à l'historique au prochain démarrage.";
    texte += ", ni dans " + h.CheminAttente() + " (" + h.ErreurAttente() + ")";
    if (enregistree && m_journalGarde)
        return texte + ". Le journal " + CheminJournal(m_dossierEtat) +
               " garde la connexion en cours ; elle sera enregistrée au prochain démarrage." +
               (anciennes > 0
                    ? (anciennes > 1 ? " Les autres sont perdues." : " L'autre est perdue.")
                    : "");
    return texte + (plusieurs ? ". Elles sont perdues." : ". Elle est perdue.");
}

void Programme::DitSonDeb() {
    ::DitSonDeb(m_reglages, *m_sons);
}
void Programme::DitSonFin() {
    ::DitSonFin(m_reglages, *m_sons);
}
void Programme::DitSon(const QString& clip) {
    m_sons->DitSon(clip, true);
}
void Programme::LitIni() {
    ChargeReglages();
}
void Programme::SauveIni() {
    if (::SauveIni(m_magasin, m_reglages)) return;
    // Nothing is lost: the options stay in memory, marked as unsaved, for the next save.
    MarqueModifie(true);
    Avertit(m_avertissementReglages, m_magasin.DerniereErreur(), "Enregistrer");
}
void Programme::CacheFenetre() {
    if (m_fenetre) m_fenetre->hide();
}
void Programme::MiseAHeure() {
    m_miseAHeure->MiseAHeure();
}
void Programme::ReglagesModifies() {
    if (m_fenetre) m_fenetre->RafraichitForfait();
}

void Programme::VerrouillePages(bool verrou) {
    if (m_fenetre) m_fenetre->VerrouillePages(verrou);
    m_menu->VerrouillePages(verrou);
}

void Programme::AnnonceDureePrix(bool periodique) {
    ::AnnonceDureePrix(periodique, m_etat, m_reglages.Unite, *m_sons);
}

void Programme::Ecris(const QDateTime& debut, qint64 duree) {
    if (m_historique->Ecris(HistoriqueDe(debut, duree, m_etat.PrixConnexion)) || m_arrete)
        return; // quitting: told by the closing message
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
    // The icon changes a few times a day; the tooltip every second of a connection.
    if (icone != m_iconeAffichee) {
        const QIcon image = IconeEtat(icone);
        if (!image.isNull()) {
            m_icone = image;
            if (m_fenetre) m_fenetre->setWindowIcon(image);
        }
        m_iconeAffichee = icone;
    }
    m_entree->Modifie(m_icone, infobulle);
}

void Programme::AvertitSonde(int erreur, const QString& description) {
    AvertitNonBloquant(m_avertissementSonde, QString::number(erreur) + " : " + description,
                       "ERREUR");
}

void Programme::EcritJournal(const JournalConnexion& j) {
    const QString erreur = ::EcritJournal(m_dossierEtat, j);
    if (erreur.isEmpty()) {
        m_journalAEffacer = false; // an older journal, if any, has just been replaced
        m_journalEnEchec = false;
        return;
    }
    if (m_journalEnEchec) return; // told once per run of failures
    m_journalEnEchec = true;
    Avertit(m_avertissementJournal,
            "Le journal de la connexion en cours ne peut pas être écrit (" + erreur +
                "). La connexion est comptée normalement, mais un arrêt brutal de Horavox "
                "perdrait ce qui n'a pas été écrit.",
            "Horavox");
}

void Programme::FermeJournal(const JournalConnexion& j) {
    m_journalEnEchec = false;
    m_journalGarde = false;
    if (m_historique->AttenteSure()) {
        EffaceJournal(m_dossierEtat);
        return;
    }
    // The record is only in memory: the journal keeps the connection, up to its end, until
    // the record reaches the disk.
    m_journalGarde = ::EcritJournal(m_dossierEtat, j).isEmpty() ||
                     LitFichierJournal(m_dossierEtat).journal.has_value();
    m_journalAEffacer = true;
}

void Programme::EffaceJournalSiSur() {
    if (!m_historique->AttenteSure()) return;
    EffaceJournal(m_dossierEtat);
    m_journalAEffacer = false;
}

// A journal left by a run that did not stop: its connection is recorded up to the last
// second the journal saw, at the journaled price, and the allowance goes back to what
// the journal says.
void Programme::ReprendJournal() {
    const JournalTrouve trouve = LitFichierJournal(m_dossierEtat);
    if (!trouve.present) return;
    if (!trouve.journal) {
        const QString deCote = MetJournalDeCote(m_dossierEtat);
        Avertit(m_messageReprise,
                "Le journal d'une connexion laissé par un arrêt brutal de Horavox est "
                "illisible" +
                    (deCote.isEmpty() ? QString(" et n'a pas pu être mis de côté (") +
                                            CheminJournal(m_dossierEtat) + ")."
                                      : " ; il a été mis de côté sous " + deCote + ".") +
                    " Cette connexion n'a pas été ajoutée à l'historique.",
                "Horavox");
        return;
    }
    const JournalConnexion& j = *trouve.journal;
    EnregistreJournal(j);
    const bool forfait = RestaureForfait(m_magasin, j);
    const QDateTime debut = QDateTime::fromSecsSinceEpoch(j.Debut),
                    dernier = QDateTime::fromSecsSinceEpoch(j.Dernier);
    QString texte = "Horavox ne s'est pas arrêté normalement pendant la connexion du " +
                    DateLongue(debut.date()) + " commencée à " + debut.toString("hh:mm:ss") +
                    ". Elle a été arrêtée à " + dernier.toString("hh:mm:ss") +
                    ", la dernière seconde notée dans son journal (durée " +
                    FormatDuree(j.Dernier - j.Debut) + ", prix " + FormatMontant(j.Prix) + ")";
    if (m_historique->EnAttente() == 0)
        texte += ", et enregistrée dans l'historique.";
    else
        texte += ". L'historique " + CheminHistorique(m_historique->Dossier()) +
                 " ne peut pas être écrit pour le moment (" + m_historique->DerniereErreur() +
                 ") : elle est gardée et sera enregistrée dès que possible.";
    texte += forfait ? " Le reste du forfait a été remis à " + j.HReste + '.'
                     : " Le reste du forfait (" + j.HReste +
                           ") n'a pas pu être enregistré : " + m_magasin.DerniereErreur();
    Avertit(m_messageReprise, texte, "Horavox");
}

// Whether the history already ends with this record: a start stopped between writing the
// journal's record and removing the journal finds it there, and does not write it twice.
static bool DernierEnregistrement(const QString& dossier, const HistoriqueConnexion& h) {
    QFile f(CheminHistorique(dossier));
    const qint64 fin = f.size() / kTailleHistorique * kTailleHistorique;
    if (fin < kTailleHistorique || !f.open(QIODevice::ReadOnly) || !f.seek(fin - kTailleHistorique))
        return false;
    return f.read(kTailleHistorique) == QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

void Programme::EnregistreJournal(const JournalConnexion& j) {
    const HistoriqueConnexion h =
        HistoriqueDe(QDateTime::fromSecsSinceEpoch(j.Debut), j.Dernier - j.Debut, j.Prix);
    if (DernierEnregistrement(m_historique->Dossier(), h)) {
        EffaceJournal(m_dossierEtat);
        return;
    }
    m_historique->Ecris(h);
    if (m_historique->AttenteSure()) {
        EffaceJournal(m_dossierEtat);
        return;
    }
    // Neither the history nor the side file took it: the journal stays until the record
    // is written (each tick tries again).
    m_journalAEffacer = true;
}

void Programme::AvertitNonBloquant(QPointer<QMessageBox>& boite, const QString& texte,
                                   const QString& titre) {
    Avertit(boite, texte, titre);
}

void Programme::Avertit(QPointer<QMessageBox>& boite, const QString& texte, const QString& titre) {
    if (m_arrete && m_silencieux) { // closed by a signal: no box, the error output only
        std::fprintf(stderr, "Horavox : %s\n", texte.toLocal8Bit().constData());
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
