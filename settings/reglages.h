// The working options: one member per option field of the main window, each holding
// exactly the text the field shows. Owned once by the program; the window shows it and
// writes into it, the monitor and the cost rules read it. What the metering changes (the
// allowances left, their dates) is apart, in EtatComptage (core/etat_comptage.h).
#pragma once

#include "base/montant.h"

#include <QString>
#include <optional>

// Which link is metered (key Lien).
enum class LienSurveille {
    PremierPpp,
    Nomme,   // the interface Interface names
    Mesuree, // the connection the system marks as metered
};

struct Reglages {
    int OptTarif = 0; // selected tariff option, 0 to 4
    QString HrDeb = "00:00";
    QString HrFin = "00:00";
    QString HForfait = "00:00";
    QString Plein = "0,00";
    QString Demi = "0,00";
    QString Base = "0,00";
    QString Unite = "F";
    QString DateDeb;
    QString DateFin;
    int OptSonAlb = 0;          // 0 built-in sounds, 1 user's files, 2 silence
    int ListSounds[2] = {0, 1}; // selected entry of each list, -1 when none
    QString FileSound[2];       // user's .wav files
    bool CkDitNbre = false;
    QString NbMinute = "1";
    bool CkDitVolume = false; // the announcements say the volume too
    bool CkDitPrevu = false;  // the menu's sum says the month's estimate too
    bool CkHeure = false;
    QString NbConnect = "1";
    QString ServeurHeure;         // empty: Cle::ServeurHeureParDefaut
    QString ServeurHeureControle; // empty: no second service

    // The prices read once from Plein, Demi and Base whenever those are loaded (LitIni, an
    // option's click: CalculeMontants); empty when a text does not read as a price.
    std::optional<Montant> PrixPlein, PrixDemi, PrixBase;
    // The shares of a second of PrixPlein and PrixDemi; nothing when the price does not read.
    Montant PleinSeconde, DemiSeconde;

    // The monthly data allowance. Its size in Go as the field shows it; empty: none.
    QString ForfaitDonnees;
    int JourDonnees = 1;              // the day of the month it renews, 1 to 31
    bool DonneesRecuesSeules = false; // counts received bytes only, else both directions
    QString PrixMo = "0,00";          // the price per Mo beyond it
    // Read once from ForfaitDonnees and PrixMo (CalculeMontants): the size in bytes, empty
    // when there is no allowance; the price per Mo, empty when it does not read.
    std::optional<quint64> TailleDonnees;
    std::optional<Montant> PrixMoMontant;

    // The monthly budget in the money of Unite, as the field shows it ("45,00"); empty: none.
    QString Budget;
    int JourBudget = 1; // the day of the month its period starts, 1 to 31
    // Read once from Budget (CalculeMontants); empty when there is no budget.
    std::optional<Montant> MontantBudget;

    // Options no page shows, held here all the same: every part reads the value in force.
    QString Interface; // the link watched, set by hand in the file; empty: the first PPP
    LienSurveille Lien = LienSurveille::PremierPpp; // set by hand in the file too
};

// Reads Plein, Demi, Base, ForfaitDonnees, PrixMo and Budget into the amounts the metering uses.
void CalculeMontants(Reglages& r);
