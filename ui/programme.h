// The running program: start-up, the one-second tick, shutdown. It owns the options, the
// connection state and every part, hears what the monitor reports and decides what the
// window, the sounds, the history and the journal do about it.
#pragma once

#include "core/budget.h"
#include "core/estimation.h"
#include "core/etat.h"
#include "core/etat_comptage.h"
#include "core/rapport.h"
#include "settings/reglages.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <memory>

class AudioOutput;
class Clock;
class Dialogues;
class EntreeNotification;
class FileSons;
class Historique;
class Horavox;
struct JournalConnexion;
class LienMesure;
class LinkProbe;
class MiseEnVeille;
class Magasin;
class MenuIcone;
class MiseAHeureInternet;
class Moniteur;
class Notifications;
class Reprise;
class QMessageBox;
class QSocketNotifier;
class QTimer;
class RegleurHorloge;
class RequeteHeure;
class Reveil;

// The platform stand-ins: real ones in the program, fakes in tests.
struct Parties {
    Clock& horloge;
    LinkProbe& sonde;
    AudioOutput& audio;
    RequeteHeure& requete;
    RegleurHorloge& regleur;
    Dialogues* dialogues = nullptr;         // null: the real message boxes and editors
    Reveil* reveil = nullptr;               // null: the system's (ReveilSysteme)
    Notifications* notifications = nullptr; // null: the desktop's (NotificationsBureau)
    // The connection the system marks as metered, followed while the options choose it.
    LienMesure* lienMesure = nullptr;
    // The system's suspends (none: not followed).
    MiseEnVeille* veille = nullptr;
};

class Programme : public QObject, public RapportMoniteur {
    Q_OBJECT
  public:
    // `dossierEtat`: where the journal and the waiting records live; empty: RepEtat().
    Programme(Parties parties, Magasin& magasin, QString dossierHistorique = {},
              QString dossierEtat = {}, QObject* parent = nullptr);
    ~Programme() override;

    // Everything up to the first tick, which comes one second later. Records waiting from
    // an earlier run go to the history first, then a journal left by a run that did not
    // stop becomes the record of its connection.
    void Demarre();
    // What TimerConnection runs every second during a connection; between connections,
    // what the kernel's news of the links and the idle timer (Reveil) run.
    void TickConnexion();
    void Quitter(); // "&Quitter": asks, then shuts down
    // Closes the program. `silencieux`: a signal or the end of the session, no question
    // and no message box; a connection being metered is still recorded.
    void Arrete(bool silencieux);

    const EtatConnexion& Etat() const { return m_etat; }
    Reglages& Options() { return m_reglages; }
    // The allowances left and their dates, as the metering keeps them.
    EtatComptage& Comptage() { return m_comptage; }
    // The main window, made the first time it is asked for (the idle meter has none).
    Horavox& Fenetre();
    Horavox* FenetreFaite() const { return m_fenetre.get(); }
    // Unsaved changes to the options, window made or not.
    bool Modifie() const;
    void MarqueModifie(bool modifie);
    EntreeNotification& Entree() { return *m_entree; }
    MenuIcone& Menu() { return *m_menu; }
    FileSons& Sons() { return *m_sons; }
    QTimer& Minuterie() { return *m_timerConnexion; } // the one-second beat
    QString IconeAffichee() const { return m_iconeAffichee; }
    bool Arrete() const { return m_arrete; }

  signals:
    void termine();

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    // What the monitor reports.
    void Ouverte() override;
    void Comptee(qint64 duree, const Montant& prix, const QString& icone) override;
    void EnAttente(const QString& icone) override;
    void AnnonceDue() override;
    void ForfaitEpuise() override;
    void ForfaitChange() override;
    void AlerteDonnees(int pourcent, quint64 reste) override;
    void Journal(const JournalConnexion& j) override;
    void Fermee(const ConnexionFermee& c) override;

    void Rythme();
    void SuitLienMesure();
    // Before the machine sleeps, the open connection's journal says its last second.
    void AvantVeille();
    void FaitFenetre();
    void AffichePage(int page);
    void VerrouillePages(bool verrou);
    void ModifieIcone(const QString& icone, const QString& infobulle, const QString& detail = {});
    // The month's and the data allowance's estimates now, the connection in progress included.
    Estimations Estimation();
    QString DetailAttente(); // the idle tooltip's lines of the month and the allowance
    void AnnonceDureePrix(bool periodique);
    void AvertitHistorique();
    void RechargeOptions();        // store → options, clean
    void OptionsNonEnregistrees(); // said, and the mark kept
    QString BilanArret(bool enregistree) const;
    // Warnings of the program: a box that does not stop the tick while running, a modal
    // one while quitting, and only the error output when closed by a signal.
    void Avertit(QPointer<QMessageBox>& boite, const QString& texte, const QString& titre);
    Notifications& Bureau(); // the desktop's notifications, reached at the first one
    // The data allowance's or the budget's warning where no notification service took it.
    void AvertitBureau(const QString& texte, const QString& titre, QPointer<QMessageBox>& boite);
    // The monthly budget's warnings due now, from the period's records (read once a minute
    // or after a record) and the connection in progress; the state saved as it changes.
    void VerifieBudget();
    Montant DepenseHistorique(const QDate& debut, const QDate& fin, const QDateTime& maintenant);
    void AlerteBudget(int alerte, const SituationBudget& s);
    void SauveEtatBudget();

    Parties m_parties;
    Magasin& m_magasin;
    Reglages m_reglages;
    EtatComptage m_comptage;
    EtatConnexion m_etat;
    std::unique_ptr<Dialogues> m_dialoguesReels;
    Dialogues* m_dialogues;
    std::unique_ptr<FileSons> m_sons;
    std::unique_ptr<Historique> m_historique;
    std::unique_ptr<Reprise> m_reprise;
    std::unique_ptr<MiseAHeureInternet> m_miseAHeure;
    std::unique_ptr<Moniteur> m_moniteur;
    std::unique_ptr<Horavox> m_fenetre;
    std::unique_ptr<EntreeNotification> m_entree;
    std::unique_ptr<MenuIcone> m_menu;
    QTimer* m_timerConnexion;
    std::unique_ptr<Reveil> m_reveilSysteme;
    std::unique_ptr<Notifications> m_notificationsBureau;
    Reveil* m_reveil;
    QSocketNotifier* m_nouvelles = nullptr; // the probe's news of the links
    QPointer<QMessageBox> m_avertissementSonde;
    QPointer<QMessageBox> m_avertissementHistorique;
    QPointer<QMessageBox> m_avertissementReglages;
    QPointer<QMessageBox> m_avertissementJournal;
    QPointer<QMessageBox> m_messageReprise;
    QPointer<QMessageBox> m_messageHorloge;
    QPointer<QMessageBox> m_messageDonnees;
    QPointer<QMessageBox> m_avertissementLien;
    QPointer<QMessageBox> m_messageBudget;
    // The records Estimation counts, listed again after a record, on a new day or a minute on.
    TableConnexions m_tableEstimation;
    QDate m_tableDu;
    QDateTime m_tableLue;
    // The price of the budget period's records, read at m_depenseLue for the period from
    // m_depenseDu.
    Montant m_depenseHistorique;
    QDate m_depenseDu;
    QDateTime m_depenseLue;
    bool m_absenceLienDite = false; // NetworkManager's absence is said once a run
    int m_anneeAffichee = 0;
    QString m_iconeAffichee; // the state icon's name
    QIcon m_icone;           // and the icon, for the window and the notification area
    bool m_modifie = false;  // the change mark while there is no window
    bool m_dansTick = false;
    bool m_arrete = false;
    bool m_silencieux = false;
};
