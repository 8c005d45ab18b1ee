// Records what the monitor asks of the program.
#pragma once

#include "base/dates.h"
#include "core/actions.h"
#include "core/etat.h"
#include "core/journal.h"

#include <QStringList>
#include <functional>

// One history write as ActionsFausses records it: start and end come from FormatHorodatage, the
// end being start plus duree seconds, and the price is read from the connection state at the call.
struct EcritureHistorique {
    QString debut, fin; // "dd/mm/yyyy hh:mm:ss"
    qint64 duree;
    Montant prix;
};

// Every override except ModifieIcone and ReglagesModifies appends its name to `appels` in call
// order, so tests can check sequences. The state is held by reference and must outlive this
// object.
class ActionsFausses : public ActionsMoniteur {
  public:
    explicit ActionsFausses(const EtatConnexion& e) : m_e(e) {}
    QStringList appels;
    std::vector<EcritureHistorique> ecritures;
    QString icone, infobulle;
    std::vector<JournalConnexion> journaux; // every journal written, in order
    std::vector<JournalConnexion> fermetures;
    // Called after "LitIni" is recorded, so a test can act at that moment.
    std::function<void()> surLitIni;

    void DitSonDeb() override { appels << "DitSonDeb"; }
    void DitSonFin() override { appels << "DitSonFin"; }
    void DitSon(const QString& c) override { appels << "DitSon:" + c; }
    void LitIni() override {
        appels << "LitIni";
        if (surLitIni) surLitIni();
    }
    void SauveIni() override { appels << "SauveIni"; }
    void CacheFenetre() override { appels << "CacheFenetre"; }
    void VerrouillePages(bool v) override { appels << (v ? "Verrouille" : "Deverrouille"); }
    void MiseAHeure() override { appels << "MiseAHeure"; }
    void AnnonceDureePrix(bool p) override { appels << (p ? "Annonce:periodique" : "Annonce"); }
    void Ecris(const QDateTime& debut, qint64 duree) override {
        appels << "Ecris";
        // The price is copied into the entry, so a later change of PrixConnexion leaves entries
        // already written as they were.
        ecritures.push_back({FormatHorodatage(debut), FormatHorodatage(debut.addSecs(duree)), duree,
                             m_e.PrixConnexion});
    }
    // Only the latest icon and tooltip are kept.
    void ModifieIcone(const QString& i, const QString& t) override {
        icone = i;
        infobulle = t;
    }
    void ReglagesModifies() override {}
    void EcritJournal(const JournalConnexion& j) override {
        appels << "EcritJournal";
        journaux.push_back(j);
    }
    void FermeJournal(const JournalConnexion& j) override {
        appels << "FermeJournal";
        fermetures.push_back(j);
    }
    // Counts exact matches only: DitSon entries carry their text, so a count of them must give the
    // full "DitSon:" string.
    int Compte(const QString& a) const { return appels.count(a); }

  private:
    const EtatConnexion& m_e;
};

// Does nothing: for benchmarks that measure the monitor alone.
class ActionsMuettes : public ActionsMoniteur {
  public:
    void DitSonDeb() override {}
    void DitSonFin() override {}
    void DitSon(const QString&) override {}
    void LitIni() override {}
    void SauveIni() override {}
    void CacheFenetre() override {}
    void VerrouillePages(bool) override {}
    void MiseAHeure() override {}
    void AnnonceDureePrix(bool) override {}
    void Ecris(const QDateTime&, qint64) override {}
    void ModifieIcone(const QString&, const QString&) override {}
    void ReglagesModifies() override {}
    void EcritJournal(const JournalConnexion&) override {}
    void FermeJournal(const JournalConnexion&) override {}
};
