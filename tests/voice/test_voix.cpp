/*
 * Tests that turn durations, prices, data volumes and data-plan and budget warnings into ordered
 * lists of clip names, in French and in English, and that check every named clip can be loaded. A
 * second group drives a FileSons queue over a FausseSortie, where Tick starts a sound and Fin ends
 * it. These tests show when a periodic announcement may be queued again and which connection
 * sounds the settings pick. The last group checks the number test box: key filtering, leading
 * zeros, the text it says, and that text read as bytes in a chosen unit.
 */
#include "impression.h"
#include "mock/sortie_audio.h"
#include "settings/reglages.h"
#include "voice/annonces.h"
#include "voice/clips.h"
#include "voice/test_chiffres.h"
#include "voice/voix.h"

#include <gtest/gtest.h>

namespace {

// Expected clip lists are written as one space-separated string; SkipEmptyParts makes "" an empty
// list, so a case that expects silence is written as "".
QStringList L(const char* clips) {
    return QString(clips).split(' ', Qt::SkipEmptyParts);
}

// One ClipsDureePrix case: duree in seconds, prix in whole currency units before MontantDe turns
// it into an amount, and unite as the user spells the currency, "F" when the case gives none.
struct Annonce {
    bool periodique;
    qint64 duree;
    double prix;
    const char* clips;
    const char* unite = "F";
};

// Worked from the first case: 3930 s is 1 h 5 min 30 s and is said "1E HEURE 05 MINUTE", with no
// seconds; 12.5 is said "12 FRANCS 50". A periodic call drops a zero price, and also 0.004, which
// rounds to 0,00, while 0.005 rounds up to one centime. Euro spellings give EUROS, "$" and "USD"
// give DOLLARS, "£" gives LIVRES with the feminine ET1E, and anything else gives FRANCS.
TEST(Annonces, DureeEtPrixEnClips) {
    const Annonce cas[] = {
        {false, 3930, 12.5, "1E HEURE 05 MINUTE 12 FRANCS 50"},
        {false, 7200, 3.0, "02 ZHEURE 03 FRANCS"},
        {false, 2700, 0.3, "40 05 MINUTE 00 FRANCS 30"},
        {false, 21 * 3600, 10.2, "20 ET1E HEURE 10 FRANCS 20"},
        {false, 59, 0.0, "00 FRANCS"}, // the menu always says the price
        {true, 600, 0.0, "10 MINUTE"}, // not a price that has not started
        {true, 0, 0.0, ""},
        {true, 0, 1.5, "01 FRANCS 50"},
        {true, 60, 0.004, "1E MINUTE"}, // a price that shows as 0,00 is not said either
        {true, 60, 0.005, "1E MINUTE 00 FRANCS 01"},
        {false, 0, 0.0, "00 FRANCS"},
        {true, 61 * 60, 7.25, "1E HEURE 1E MINUTE 07 FRANCS 20 05"},
        {true, 3600 + 21 * 60, 7.0, "1E HEURE 20 ET1E MINUTE 07 FRANCS"},
        // The unit is the user's: euros for the euro spellings, francs for any other.
        {false, 3930, 12.5, "1E HEURE 05 MINUTE 12 EUROS 50", "EUR"},
        {false, 60, 1.0, "1E MINUTE 01 EUROS", "€"},
        {false, 59, 0.0, "00 EUROS", " euro "},
        {true, 600, 0.0, "10 MINUTE", "euros"},
        {true, 2 * 3600, 21.01, "02 ZHEURE 20 ET1 EUROS 01", "e"},
        {false, 60, 1.0, "1E MINUTE 01 DOLLARS", "$"},
        {false, 60, 21.5, "1E MINUTE 20 ET1 DOLLARS 50", "USD"},
        {false, 60, 21.5, "1E MINUTE 20 ET1E LIVRES 50", "£"},
        {false, 60, 1.0, "1E MINUTE 01 FRANCS", ""},
    };
    // The table has no index, so the message names the failing case by its values.
    for (const Annonce& a : cas)
        EXPECT_EQ(
            ClipsDureePrix(a.periodique, a.duree, MontantDe(a.prix), QString::fromUtf8(a.unite)),
            L(a.clips))
            << a.duree << " s " << a.prix << (a.periodique ? " periodique " : " ") << a.unite;
}

// MotHeure chooses the liaison form "ZHEURE" or plain "HEURE" from the hour number alone.
TEST(Annonces, MotHeureSelonLaLiaison) {
    // z after deux, trois, six, dix to seize and quatre-vingts; none after the others.
    const char* z = "2 3 6 10 11 12 13 14 15 16 22 23 26 32 70 72 76 80 90 96";
    // 20, 21 and 60 take no z, but 22, 23, 26, 32 and 72 do, so the choice follows the last word
    // said, not the whole number.
    const char* sans = "1 4 5 7 8 9 17 18 19 20 21 24 25 27 28 29 30 31 60 77 81 97 99";
    for (const QString& h : QString(z).split(' '))
        EXPECT_EQ(MotHeure(h.toInt()), "ZHEURE") << h.toStdString();
    for (const QString& h : QString(sans).split(' '))
        EXPECT_EQ(MotHeure(h.toInt()), "HEURE") << h.toStdString();
}

// One ClipsVolume case: a byte count and the clips expected for it.
struct Volume {
    quint64 octets;
    const char* clips;
};

// Units are decimal (1 ko = 1000 octets), with one decimal rounded and dropped when it is 0. For
// example, 1'049 is 1,049 ko, which rounds to 1,0 and is said "01 KILOOCTET". 1'950 rounds to 2,0
// and turns plural. 999'960 rounds to 1000,0 ko and moves up to 1 Mo. Past a thousand Go the
// figure is said in thousands or millions of gigaoctets, with no decimal.
TEST(Annonces, VolumeEnClipsCommeIlEstAffiche) {
    const Volume cas[] = {
        {0, "00 OCTET"},
        {1, "01 OCTET"},
        {2, "02 OCTETS"},
        {71, "60 ET11 OCTETS"},
        {999, "09 100 80 10 09 OCTETS"},
        {1'000, "01 KILOOCTET"},
        {1'049, "01 KILOOCTET"}, // one decimal, rounded: 1,0
        {1'050, "01 VIRGULE 01 KILOOCTET"},
        {1'940, "01 VIRGULE 09 KILOOCTET"}, // singular below 2
        {1'950, "02 KILOOCTETS"},
        {81'000, "80 01 KILOOCTETS"},
        {999'940, "09 100 80 10 09 VIRGULE 09 KILOOCTETS"},
        {999'960, "01 MEGAOCTET"},         // 999,96 ko rounds to a whole Mo
        {21'000'000, "20 ET1 MEGAOCTETS"}, // masculine: vingt et un, not vingt et une
        {120'000'000, "100 20 MEGAOCTETS"},
        {120'449'999, "100 20 VIRGULE 04 MEGAOCTETS"},
        {1'200'000'000, "01 VIRGULE 02 GIGAOCTET"},
        {1'250'000'000, "01 VIRGULE 03 GIGAOCTET"},
        {80'500'000'000, "80 VIRGULE 05 GIGAOCTETS"},
        {1'234'000'000'000, "1000 02 100 30 04 GIGAOCTETS"},
        {2'000'000'000'000'000, "02 1000000 DE GIGAOCTETS"},
        {1'000'000'500'000'000, "01 1000000 DE GIGAOCTETS"}, // no decimal after millions
        {UINT64_MAX, ""}, // beyond what the speaker says: nothing rather than a wrong figure
    };
    for (const Volume& v : cas)
        EXPECT_EQ(ClipsVolume(v.octets), L(v.clips)) << v.octets;
}

// One data-plan alert case: the alert percentage, the bytes left and the expected clips.
struct Alerte {
    int pourcent;
    quint64 reste;
    const char* clips;
};

// At 80 % the remaining volume is said between the two fixed clips. No bytes left, or a 100 %
// alert whatever remains (5'000 bytes here), gives the single "spent" clip.
TEST(Annonces, AlerteDuForfaitDeDonnees) {
    const Alerte cas[] = {
        {80, 2'000'000'000, "ATTENTION_IL_RESTE 02 GIGAOCTETS DU_FORFAIT_DE_DONNEES"},
        {80, 1'500'000, "ATTENTION_IL_RESTE 01 VIRGULE 05 MEGAOCTET DU_FORFAIT_DE_DONNEES"},
        {80, 999, "ATTENTION_IL_RESTE 09 100 80 10 09 OCTETS DU_FORFAIT_DE_DONNEES"},
        {80, 0, "FORFAIT_DONNEES_EPUISE"}, // nothing left is said as spent
        {100, 0, "FORFAIT_DONNEES_EPUISE"},
        {100, 5'000, "FORFAIT_DONNEES_EPUISE"},
    };
    for (const Alerte& a : cas)
        EXPECT_EQ(ClipsAlerteDonnees(a.pourcent, a.reste), L(a.clips))
            << a.pourcent << " " << a.reste;
}

// « prévu ce mois » then the amount to the whole unit in the program's money; nothing below
// zero, which cannot be said.
TEST(Annonces, PrevuDuMois) {
    // unites is already a whole number of the money's units; there are no centimes here.
    const struct {
        qint64 unites;
        const char* unite;
        const char* clips;
    } cas[] = {
        {98, "F", "PREVU_CE_MOIS 80 10 08 FRANCS"},
        {21, "€", "PREVU_CE_MOIS 20 ET1 EUROS"},
        {200, "FF", "PREVU_CE_MOIS 02 100 FRANCS"},
        {-3, "F", ""},
    };
    for (const auto& c : cas) {
        const QStringList clips = ClipsPrevuMois(c.unites, c.unite);
        EXPECT_EQ(clips, L(c.clips)) << c.unites;
        // Each clip a case produces must also exist as a built-in sound, not just match the
        // expected names.
        for (const QString& nom : clips)
            EXPECT_TRUE(ChargeClip(nom)) << nom.toStdString();
    }
}

// The budget is 45,00. At the 80 % alert the amount said is budget minus spending: 4500 − 3600 =
// 900 centimes gives "09 FRANCS", and 4500 − 850 = 3650 gives "30 06 EUROS 50". The cases with
// alerte 1 say only the day, with the 1st as PREMIER.
TEST(Annonces, AlerteDuBudgetMensuel) {
    const Montant budget = Montant::Centimes(4500);
    const struct Cas {
        int alerte;
        qint64 depense; // centimes
        QDate jour;
        const char *unite, *clips;
    } cas[] = {
        {80, 3600, {}, "F", "ATTENTION_IL_RESTE 09 FRANCS DU_BUDGET_MENSUEL"},
        {80, 850, {}, "€", "ATTENTION_IL_RESTE 30 06 EUROS 50 DU_BUDGET_MENSUEL"},
        {100, 4600, {}, "F", "BUDGET_MENSUEL_DEPASSE"},
        {1, 2000, QDate(2026, 4, 19), "F", "BUDGET_DEPASSE_LE 10 09"},
        {1, 2000, QDate(2026, 5, 1), "F", "BUDGET_DEPASSE_LE PREMIER"},
        {1, 2000, QDate(2026, 3, 21), "F", "BUDGET_DEPASSE_LE 20 ET1"}, // masculine: et un
        {1, 2000, QDate(2026, 3, 31), "€", "BUDGET_DEPASSE_LE 30 ET1"},
    };
    for (const Cas& c : cas) {
        // A default-built QDate is invalid, so {} in the table stands for "no day given".
        const std::optional<QDate> jour = c.jour.isValid() ? std::optional(c.jour) : std::nullopt;
        EXPECT_EQ(ClipsAlerteBudget(c.alerte, Montant::Centimes(c.depense), budget, jour, c.unite),
                  L(c.clips))
            << c.clips;
    }
}

// In English: the same announcements in the British voice's words.
TEST(Annonces, EnAnglais) {
    // In English the money is said with "AND" before the cents, and a single unit is singular
    // (EN_EURO, EN_CENT). Hundreds take "EN_HUNDRED EN_AND", so 999 is said nine hundred and
    // ninety nine.
    const Langue en = Langue::Anglais;
    EXPECT_EQ(ClipsDureePrix(false, 3725, Montant::Centimes(1250), "F", en),
              L("EN_1 EN_HOUR EN_2 EN_MINUTES EN_12 EN_FRANCS EN_AND EN_50 EN_CENTIMES"));
    EXPECT_EQ(ClipsDureePrix(false, 60, Montant::Centimes(101), "€", en),
              L("EN_1 EN_MINUTE EN_1 EN_EURO EN_AND EN_1 EN_CENT"));
    // As in French, a periodic call with no time and no price says nothing.
    EXPECT_EQ(ClipsDureePrix(true, 0, Montant::Centimes(0), "F", en), QStringList());
    EXPECT_EQ(ClipsVolume(1'200'000'000, en), L("EN_1 EN_POINT EN_2 EN_GIGABYTES"));
    EXPECT_EQ(ClipsVolume(1'000, en), L("EN_1 EN_KILOBYTE"));
    EXPECT_EQ(ClipsVolume(999, en), L("EN_9 EN_HUNDRED EN_AND EN_90 EN_9 EN_BYTES"));
    EXPECT_EQ(ClipsAlerteDonnees(80, 2'000'000'000, en),
              L("EN_ATTENTION_IL_RESTE EN_2 EN_GIGABYTES EN_DU_FORFAIT_DE_DONNEES"));
    EXPECT_EQ(ClipsAlerteDonnees(100, 0, en), L("EN_FORFAIT_DONNEES_EPUISE"));
    // Every clip they name is built in.
    for (const QString& c : ClipsDureePrix(false, 3725, Montant::Centimes(1250), "F", en) +
                                ClipsAlerteDonnees(80, 1'500'000, en))
        EXPECT_TRUE(ChargeClip(c)) << c.toStdString();
}

// The month's estimate and the budget's warnings in English: « expected this month », the
// amounts in English words, the day said as a plain number (« on day one »).
TEST(Annonces, PrevuEtBudgetEnAnglais) {
    const Langue en = Langue::Anglais;
    const Montant budget = Montant::Centimes(4500);
    // Without a day, the "budget exceeded" warning is its opening clip alone, as the last case
    // shows.
    const std::optional<QDate> aucun;
    const struct {
        QStringList clips;
        const char* attendu;
    } cas[] = {
        {ClipsPrevuMois(98, "F", en), "EN_PREVU_CE_MOIS EN_90 EN_8 EN_FRANCS"},
        {ClipsPrevuMois(101, "€", en), "EN_PREVU_CE_MOIS EN_1 EN_HUNDRED EN_AND EN_1 EN_EUROS"},
        {ClipsPrevuMois(1, "£", en), "EN_PREVU_CE_MOIS EN_1 EN_POUND"},
        {ClipsPrevuMois(-3, "F", en), ""},
        {ClipsAlerteBudget(80, Montant::Centimes(3600), budget, aucun, "F", en),
         "EN_ATTENTION_IL_RESTE EN_9 EN_FRANCS EN_DU_BUDGET_MENSUEL"},
        {ClipsAlerteBudget(80, Montant::Centimes(850), budget, aucun, "€", en),
         "EN_ATTENTION_IL_RESTE EN_30 EN_6 EN_EUROS EN_AND EN_50 EN_CENTS EN_DU_BUDGET_MENSUEL"},
        {ClipsAlerteBudget(100, Montant::Centimes(4600), budget, aucun, "F", en),
         "EN_BUDGET_MENSUEL_DEPASSE"},
        {ClipsAlerteBudget(1, Montant(), budget, QDate(2026, 4, 19), "F", en),
         "EN_BUDGET_DEPASSE_LE EN_19"},
        {ClipsAlerteBudget(1, Montant(), budget, QDate(2026, 5, 1), "F", en),
         "EN_BUDGET_DEPASSE_LE EN_1"},
        {ClipsAlerteBudget(1, Montant(), budget, QDate(2026, 3, 31), "€", en),
         "EN_BUDGET_DEPASSE_LE EN_30 EN_1"},
        {ClipsAlerteBudget(1, Montant(), budget, aucun, "F", en), "EN_BUDGET_DEPASSE_LE"},
    };
    for (const auto& c : cas) {
        // The message is the expected text, so a failing case is easy to find.
        EXPECT_EQ(c.clips, L(c.attendu)) << c.attendu;
        for (const QString& nom : c.clips)
            EXPECT_TRUE(ChargeClip(nom)) << nom.toStdString();
    }
}

// The sentences follow the interface's language; words and the user's files do not change.
TEST(FileDeSonsEnAnglais, LesPhrasesSontDitesDansLaLangue) {
    // The language is read as each entry is queued. Sentences (true) get the EN_ prefix unless
    // they already carry it, and "defaut" and file paths (false) are queued unchanged. The entry
    // added after switching back to French stays French. Built-in entries show with a leading "*".
    FausseSortie sortie;
    FileSons sons{sortie};
    InstalleLangue(Langue::Anglais);
    sons.DitSon("CONNECTION_ETABLIE", true);
    sons.DitSon("HORLOGEBON", true);
    sons.DitSon("EN_12", true);
    sons.DitSon("/tmp/CONNECTION_ETABLIE", false);
    sons.DitSon("defaut", true);
    InstalleLangue(Langue::Francais);
    sons.DitSon("CONNECTION_ETABLIE", true);
    EXPECT_EQ(sons.Entrees(), L("*EN_CONNECTION_ETABLIE *EN_HORLOGEBON *EN_12 "
                                "/tmp/CONNECTION_ETABLIE *defaut *CONNECTION_ETABLIE"));
}

// Each TEST_F gets a new output and a queue bound to it; sons is declared after sortie, so it is
// built after it and destroyed before it.
struct Voix : ::testing::Test {
    FausseSortie sortie;
    FileSons sons{sortie};
};

// A periodic announcement is refused while the previous one still waits, so the second call adds
// nothing. The menu's call is always queued, which makes 5 + 5 = 10 entries.
TEST_F(Voix, AnnoncePeriodiqueNeSEmpilePas) {
    EtatConnexion e;
    e.DureeConnexion = 600;
    e.PrixTemps = Montant::Centimes(250);
    AnnonceDureePrix(true, e, "F", sons);
    const QStringList une = sons.Entrees();
    EXPECT_EQ(une, L("*10 *MINUTE *02 *FRANCS *50"));
    AnnonceDureePrix(true, e, "F", sons); // the previous one still waits
    EXPECT_EQ(sons.Entrees(), une);
    AnnonceDureePrix(false, e, "EUR", sons); // the menu is always heard
    EXPECT_EQ(sons.Entrees().mid(5), L("*10 *MINUTE *02 *EUROS *50"));
    EXPECT_EQ(sons.Entrees().size(), 10);

    // Tick starts the first sound and four Fin calls end sounds in turn, after which
    // EnAttente("periodique") must be false.
    sons.Tick();
    for (int i = 0; i < 4; ++i)
        sortie.Fin();
    EXPECT_FALSE(sons.EnAttente("periodique"));
    AnnonceDureePrix(true, e, "F", sons); // the previous periodic one has started to the end
    EXPECT_EQ(sons.Entrees().size(), 10);
}

// The volume follows the price only when asked for and when the counters were read. The expected
// "100 20 ET1" is 121 Mo, the two Volumes values 120'000'000 + 1'000'000 added together.
TEST_F(Voix, VolumeApresLePrixQuandIlEstDemandeEtLu) {
    EtatConnexion e;
    e.DureeConnexion = 600;
    e.PrixTemps = Montant::Centimes(250);
    e.VolumeConnexion = Volumes{120'000'000, 1'000'000};
    const QStringList prix = L("*10 *MINUTE *02 *FRANCS *50");
    struct Cas {
        bool demande, lu;
        QStringList attendu;
    };
    const Cas cas[] = {
        {false, true, prix},
        {true, false, prix}, // counters never read: no volume, not « zéro octet »
        {true, true, prix + L("*100 *20 *ET1 *MEGAOCTETS")},
    };
    for (const Cas& c : cas) {
        // A new queue for each case keeps one case's entries out of the next; it shares the
        // fixture's fake output.
        FileSons file(sortie);
        e.VolumeConnexion = c.lu ? std::optional(Volumes{120'000'000, 1'000'000}) : std::nullopt;
        AnnonceDureePrix(false, e, "F", file, c.demande);
        EXPECT_EQ(file.Entrees(), c.attendu) << c.demande << c.lu;
    }
}

TEST_F(Voix, SonsDeConnexionSelonLesReglages) {
    Reglages r;
    // Ecoute records the entries a routine queues, then plays the queue to its end with Tick and
    // Fin. This way the next routine starts on an empty queue and no entry waits.
    auto Ecoute = [&](auto routine) {
        routine(r, sons);
        QStringList l = sons.Entrees();
        while (!sons.Entrees().isEmpty() || !sons.SonEnCours().isEmpty()) {
            sons.Tick();
            sortie.Fin();
        }
        return l;
    };
    // As loaded from an empty store: the program's two sounds.
    EXPECT_EQ(Ecoute(DitSonDeb), L("*CONNECTION_ETABLIE"));
    EXPECT_EQ(Ecoute(DitSonFin), L("*CONNECTION_TERMINEE"));

    // Index 0 of ListSounds is the start sound and index 1 the end sound; the value 1 picks the
    // end connection sound.
    r.ListSounds[0] = 1;
    EXPECT_EQ(Ecoute(DitSonDeb), L("*CONNECTION_TERMINEE"));
    r.ListSounds[1] = -1; // nothing selected: an entry that never plays
    EXPECT_EQ(Ecoute(DitSonFin), QStringList{"*"});

    // With OptSonAlb 1 the user's files in FileSound are queued as they stand; an end file never
    // set queues an empty path.
    r.OptSonAlb = 1;
    r.FileSound[0] = "/son/debut.wav";
    EXPECT_EQ(Ecoute(DitSonDeb), QStringList{"/son/debut.wav"});
    EXPECT_EQ(Ecoute(DitSonFin), QStringList{""}); // never chosen: plays nothing

    // Any other option, including the out-of-range 7 and -1, queues nothing for either sound.
    for (int option : {2, 7, -1}) {
        r.OptSonAlb = option;
        EXPECT_EQ(Ecoute(DitSonDeb), QStringList{}) << option;
        EXPECT_EQ(Ecoute(DitSonFin), QStringList{}) << option;
    }
    EXPECT_FALSE(sons.EnAttente());
}

// Key filter of the number test box, with French settings.
struct Touche {
    // debut is the cursor position and longueur the length of the selection that the key replaces.
    const char* texte;
    int debut, longueur;
    char k;
    // The character that the filter would type.
    char attendu; // 0: refused
};

// The box keeps at most seven integer digits, one separator and two decimals, checked on the text
// as it would be after the key. For example, "12345" with ',' typed at 1 would become "1,2345",
// with four decimals, and is refused; typed at 3 it gives "123,45". "12,50" with "50" selected
// accepts a new digit, since the selection is replaced.
TEST(TestChiffres, FiltreDesTouches) {
    const Touche cas[] = {
        {"0", 1, 0, '7', '7'},
        {"12", 2, 0, 'a', 0},
        {"12", 2, 0, '-', 0},
        {"12", 2, 0, '.', ','}, // either key types the separator
        {"12", 2, 0, ',', ','},
        {"12,5", 4, 0, ',', 0},    // a second separator
        {"1234567", 7, 0, '8', 0}, // an eighth integer digit
        {"1234567", 7, 0, ',', ','},
        {"1234567", 0, 7, '5', '5'}, // over a selection the text does not grow
        {"1234567,5", 3, 0, '1', 0},
        {"123456,5", 3, 0, '1', '1'},
        {"12,50", 5, 0, '1', 0}, // a third decimal
        {"12,50", 3, 2, '7', '7'},
        {"12,5", 4, 0, '1', '1'},
        {"12,50", 1, 0, '3', '3'}, // before the separator
        {"12345", 1, 0, ',', 0},   // would leave four decimals
        {"12345", 3, 0, ',', ','},
    };
    for (const Touche& t : cas) {
        // An empty result means refused; it is compared as 0.
        const auto r = FiltreTestChiffres(t.texte, t.debut, t.longueur, QChar(t.k), ',');
        EXPECT_EQ(r ? r->toLatin1() : 0, t.attendu)
            << t.texte << " [" << t.debut << "," << t.longueur << "] " << t.k;
    }
}

// Leading zeros go, but one zero stays before the separator ("00,5" gives "0,5"). The spoken text
// always has two decimals, and empty input or a lone separator gives "0,00".
TEST(TestChiffres, ZerosDeTeteEtTexteDit) {
    EXPECT_EQ(RegleZeros("07", ','), "7");
    EXPECT_EQ(RegleZeros("0007", ','), "7");
    EXPECT_EQ(RegleZeros("0,", ','), "0,");
    EXPECT_EQ(RegleZeros("00,5", ','), "0,5");
    EXPECT_EQ(RegleZeros("0", ','), "0");
    EXPECT_EQ(RegleZeros("", ','), "");

    EXPECT_EQ(TexteTestChiffres("12,5", ','), "12,50");
    EXPECT_EQ(TexteTestChiffres("12", ','), "12,00");
    EXPECT_EQ(TexteTestChiffres("9999999,99", ','), "9999999,99");
    EXPECT_EQ(TexteTestChiffres("", ','), "0,00");
    EXPECT_EQ(TexteTestChiffres(",", ','), "0,00");
    EXPECT_EQ(TexteTestChiffres("3.5", '.'), "3.50");
}

// Unit indices follow UnitesTestChiffres, checked first, with decimal multiples. For example,
// "1,25" ko is 1'250 bytes. A fraction of a byte rounds half up ("12,5" gives 13), and text the
// box could not hold gives 0.
TEST(TestChiffres, NombreLuCommeUnVolume) {
    struct Cas {
        const char* texte;
        int unite; // index in UnitesTestChiffres
        quint64 octets;
    };
    const Cas cas[] = {
        {"12", 1, 12},
        {"12,5", 1, 13}, // half a byte rounds up
        {"12,49", 1, 12},
        {"1,25", 2, 1'250},
        {"120", 3, 120'000'000},
        {"1,2", 4, 1'200'000'000},
        {"9999999,99", 4, 9'999'999'990'000'000},
        {"", 3, 0},
        {",", 2, 0},
        {"12,345", 1, 0}, // not a text the box holds
    };
    ASSERT_EQ(UnitesTestChiffres(), QStringList({"prix", "octets", "ko", "Mo", "Go"}));
    for (const Cas& c : cas)
        EXPECT_EQ(OctetsTestChiffres(c.texte, ',', c.unite), c.octets) << c.texte << " " << c.unite;
    // The separator passed in is the one parsed: '.' works the same as ','.
    EXPECT_EQ(OctetsTestChiffres("1.5", '.', 3), 1'500'000u);
}

} // namespace
