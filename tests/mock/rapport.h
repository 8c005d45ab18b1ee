// Records what the monitor reports.
#pragma once

#include "base/dates.h"
#include "core/journal.h"
#include "core/rapport.h"

#include <functional>
#include <vector>

struct EcritureHistorique {
    QString debut, fin; // "dd/mm/yyyy hh:mm:ss"
    qint64 duree;
    Montant prix;
};

class RapportFaux : public RapportMoniteur {
  public:
    int ouvertures = 0;
    int annonces = 0;
    int epuisements = 0;
    int forfaitChange = 0;
    std::vector<std::pair<int, quint64>> alertesDonnees; // percentage, bytes left
    QString icone, infobulle;
    std::optional<quint64> volume;             // what the tooltip shows of the volume
    std::vector<JournalConnexion> journaux;    // every journal reported, in order
    std::vector<ConnexionFermee> fermetures;   // every connection closed, in order
    std::vector<EcritureHistorique> ecritures; // the records they make
    // What the program does when a connection opens (reload the saved options…).
    std::function<void()> surOuverture;

    void Ouverte() override {
        ++ouvertures;
        if (surOuverture) surOuverture();
    }
    void Comptee(qint64 duree, const Montant& prix, const QString& i) override {
        icone = i;
        infobulle = InfobulleConnexion(duree, prix, volume);
    }
    void EnAttente(const QString& i) override {
        icone = i;
        infobulle = InfobulleAttente();
    }
    void AnnonceDue() override { ++annonces; }
    void ForfaitEpuise() override { ++epuisements; }
    void ForfaitChange() override { ++forfaitChange; }
    void AlerteDonnees(int pourcent, quint64 reste) override {
        alertesDonnees.push_back({pourcent, reste});
    }
    void Journal(const JournalConnexion& j) override { journaux.push_back(j); }
    void Fermee(const ConnexionFermee& c) override {
        fermetures.push_back(c);
        ecritures.push_back({FormatHorodatage(c.debut), FormatHorodatage(c.debut.addSecs(c.duree)),
                             c.duree, c.prix});
    }
    // Connections closed by the link (not by the shutdown): those that say the end sound.
    int FinsParLeLien() const {
        int n = 0;
        for (const ConnexionFermee& c : fermetures)
            n += !c.arret;
        return n;
    }
};

// Keeps only the tooltip, as the program makes it every second: for benchmarks that
// measure the monitor alone.
class RapportMuet : public RapportMoniteur {
  public:
    QString infobulle;
    std::optional<quint64> volume = 123'456'789; // a tooltip as long as a connected one
    void Ouverte() override {}
    void Comptee(qint64 duree, const Montant& prix, const QString&) override {
        infobulle = InfobulleConnexion(duree, prix, volume);
    }
    void EnAttente(const QString&) override {}
    void AnnonceDue() override {}
    void ForfaitEpuise() override {}
    void ForfaitChange() override {}
    void AlerteDonnees(int, quint64) override {}
    void Journal(const JournalConnexion&) override {}
    void Fermee(const ConnexionFermee&) override {}
};
