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
            20 * 3600,
            QDate(2000, 3, 29),
            Volumes{1000, 100},
            DonneesJournal{900'000'000, QDate(2000, 4, 1), 0}};
}

inline JournalConnexion JournalFin() {
    JournalConnexion j = JournalOuverture();
    j.Dernier = j.Debut + 51;
    j.Prix = Montant::Centimes(95);
    j.HReste = 19 * 3600 + 59 * 60 + 39;
    j.Volume = Volumes{5'000'000, 300'000};
    j.Donnees = DonneesJournal{150'000'000, QDate(2000, 4, 1), 80};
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

// The options at the close, with a data allowance.
inline Reglages ReglagesFin() {
    Reglages r;
    r.OptTarif = JournalFin().OptTarif;
    EtatComptage f;
    ChangeTailleDonnees(r, f, "1");
    return r;
}

// The allowance the connection left.
inline EtatComptage ComptageFin() {
    const JournalConnexion j = JournalFin();
    EtatComptage f;
    f.HReste = j.HReste;
    f.DValide = j.DValide;
    f.ResteDonnees = j.Donnees->Reste;
    f.RenouvellementDonnees = j.Donnees->Renouvellement;
    f.AlerteDonnees = j.Donnees->Alerte;
    return f;
}
