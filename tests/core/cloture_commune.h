// The connection the close is killed in (enfant_clos.cpp, test_cloture.cpp): opened on
// 15/03/2000 at 10:00:00, journaled at its opening (30 s), closed after 51 s.
#pragma once

#include "base/dates.h"
#include "core/journal.h"
#include "core/rapport.h"
#include "settings/catalogue.h"
#include "settings/reglages.h"

inline JournalConnexion JournalOuverture() {
    const qint64 debut = LitHorodatage("15/03/2000 10:00:00").toSecsSinceEpoch();
    return {debut,
            debut + 30,
            Montant::Centimes(74),
            2,
            "20:00:00",
            "mercredi 29 mars 2000",
            Volumes{1000, 100},
            DonneesJournal{900'000'000, "samedi 1 avril 2000", 0}};
}

inline JournalConnexion JournalFin() {
    JournalConnexion j = JournalOuverture();
    j.Dernier = j.Debut + 51;
    j.Prix = Montant::Centimes(95);
    j.HReste = "19:59:39";
    j.Volume = Volumes{5'000'000, 300'000};
    j.Donnees = DonneesJournal{150'000'000, "samedi 1 avril 2000", 80};
    return j;
}

inline ConnexionFermee Fermeture() {
    ConnexionFermee c;
    c.journal = JournalFin();
    c.debut = QDateTime::fromSecsSinceEpoch(c.journal.Debut);
    c.duree = c.journal.Dernier - c.journal.Debut;
    c.prix = c.journal.Prix;
    return c;
}

// The options at the close: the allowance the connection left.
inline Reglages ReglagesFin() {
    const JournalConnexion j = JournalFin();
    Reglages r;
    r.OptTarif = j.OptTarif;
    r.HReste = j.HReste;
    r.DValide = j.DValide;
    ChangeTailleDonnees(r, "1");
    r.ResteDonnees = j.Donnees->Reste;
    r.RenouvellementDonnees = j.Donnees->Renouvellement;
    r.AlerteDonnees = j.Donnees->Alerte;
    return r;
}
