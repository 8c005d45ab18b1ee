/*
 * Tests the connection journal's text format and the file that holds it. Exemple gives one full
 * journal, and each test changes one field, writes it with TexteJournal and expects LitJournal to
 * give it back, or nothing at all for damaged text. Older headers and layouts are checked to still
 * read. The file tests follow one journal through write, read, set aside and erase in a temporary
 * folder, and check that a failed write leaves the previous file as it was.
 */
#include "base/dates.h"
#include "core/journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Turns a local "dd/MM/yyyy hh:mm:ss" time into epoch seconds, so the example's instants match
// what a version 1 journal, written in local times, reads back to.
qint64 Utc(const char* local) {
    return LitHorodatage(local).toSecsSinceEpoch();
}

// Fields in order: start, last instant (330 s later, 09:59:34 to 10:05:04), price 3,47, tariff
// option 2, time left in seconds (19:49:30 = 71370), validity date, volume, and data allowance
// state. No budget is set and Fin is not set, so neither appears in the text.
JournalConnexion Exemple() {
    return {Utc("15/03/2000 09:59:34"), Utc("15/03/2000 10:05:04"),
            Montant::Centimes(347),     2,
            19 * 3600 + 49 * 60 + 30,   QDate(2000, 3, 29),
            Volumes{1'234'567, 89'012}, DonneesJournal{4'500'000'000, QDate(2000, 4, 1), 80}};
}

} // namespace

// The price is journaled to the centime, as it is recorded.
TEST(Journal, RelitCeQuIlEcrit) {
    // Raw units given, paired with the centimes that should read back. The first two are exact.
    // 3001 and 2999 sit on either side of the rounding edge: one journals as a centime, the other
    // as none.
    const std::pair<qint64, qint64> prix[] = {
        {0, 0}, {Montant::Centimes(1234567890).Unites(), 1234567890}, {3001, 1}, {2999, 0}};
    for (const auto& [unites, centimes] : prix) {
        JournalConnexion j = Exemple();
        j.Prix = Montant::Brut(unites);
        const auto relu = LitJournal(TexteJournal(j));
        ASSERT_TRUE(relu) << unites;
        // The expected journal holds the price as recorded, in whole centimes, not the raw amount
        // written.
        j.Prix = Montant::Centimes(centimes);
        EXPECT_EQ(*relu, j) << unites;
    }
}

// The volume is journaled to the byte, and a connection not counted journals none.
TEST(Journal, RelitSonVolume) {
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    // No volume, zeros, a single byte in each direction, and the 64-bit end, with the two
    // directions kept apart so a swap would show.
    const std::optional<Volumes> volumes[] = {std::nullopt, Volumes{0, 0}, Volumes{1, 0},
                                              Volumes{0, 1}, Volumes{kMax, kMax - 1}};
    for (const auto& volume : volumes) {
        JournalConnexion j = Exemple();
        j.Volume = volume;
        const QByteArray texte = TexteJournal(j);
        // A Recus line is written only when a volume exists.
        EXPECT_EQ(texte.contains("\nRecus="), bool(volume));
        EXPECT_EQ(LitJournal(texte), j) << texte.toStdString();
    }
}

TEST(Journal, TexteDuFichier) {
    // The exact bytes. Instants are written as epoch seconds, the price with a point, the time
    // left as h:m:s, and dates in their French long form.
    EXPECT_EQ(TexteJournal(Exemple()),
              "Horavox journal 2\nDebut=" + QByteArray::number(Exemple().Debut) +
                  "\nDernier=" + QByteArray::number(Exemple().Dernier) +
                  "\nPrix=3.47\nOptTarif=2\nHReste=19:49:30\n"
                  "DValide=mercredi 29 mars 2000\n"
                  "Recus=1234567\nEnvoyes=89012\n"
                  "ResteDonnees=4500000000\nRenouvellementDonnees=samedi 1 avril 2000\n"
                  "AlerteDonnees=80\n");
}

// The journal of an ended connection says so in one line; the others have none.
TEST(Journal, RelitLaFin) {
    // Fin=1 is the last line when set, and no Fin line is written otherwise.
    for (const bool fin : {false, true}) {
        JournalConnexion j = Exemple();
        j.Fin = fin;
        const QByteArray texte = TexteJournal(j);
        EXPECT_EQ(texte.endsWith("\nFin=1\n"), fin);
        EXPECT_EQ(LitJournal(texte), j);
    }
}

// The data allowance's state is journaled to the byte, and none without an allowance.
TEST(Journal, RelitLeForfaitDeDonnees) {
    // An invalid date and a zero alert still count as a state and are journaled. The largest
    // quint64 checks the remaining data to the byte.
    const std::optional<DonneesJournal> etats[] = {
        std::nullopt, DonneesJournal{0, QDate(), 0}, DonneesJournal{1, QDate(2000, 1, 31), 100},
        DonneesJournal{std::numeric_limits<quint64>::max(), QDate(2000, 2, 29), 80}};
    for (const auto& etat : etats) {
        JournalConnexion j = Exemple();
        j.Donnees = etat;
        const QByteArray texte = TexteJournal(j);
        EXPECT_EQ(texte.contains("\nResteDonnees="), bool(etat));
        EXPECT_EQ(LitJournal(texte), j) << texte.toStdString();
    }
}

// The budget's state: both lines or neither, each warning and the period's first day.
TEST(Journal, RelitLeBudget) {
    // Period starts include month ends and 28 February, and the alerts 0, 1, 80 and 100 must all
    // read back.
    const std::optional<BudgetJournal> etats[] = {
        std::nullopt, BudgetJournal{0, QDate(2026, 1, 31)}, BudgetJournal{1, QDate(2026, 2, 28)},
        BudgetJournal{80, QDate(2026, 3, 1)}, BudgetJournal{100, QDate(2026, 4, 30)}};
    for (const auto& etat : etats) {
        JournalConnexion j = Exemple();
        j.Budget = etat;
        const QByteArray texte = TexteJournal(j);
        EXPECT_EQ(texte.contains("\nAlerteBudget="), bool(etat));
        EXPECT_EQ(LitJournal(texte), j) << texte.toStdString();
    }
}

// The journal of the version before the volume reads, with no volume.
TEST(Journal, JournalSansVolumeSeLitEncore) {
    // A version 2 header without volume or data lines reads, leaving both empty.
    const QByteArray avant = "Horavox journal 2\nDebut=953110774\nDernier=953111104\n"
                             "Prix=3.47\nOptTarif=2\nHReste=19:49:30\n"
                             "DValide=mercredi 29 mars 2000\n";
    const auto j = LitJournal(avant);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Dernier - j->Debut, 330);
    EXPECT_EQ(j->Prix, Montant::Centimes(347));
    EXPECT_FALSE(j->Volume);
    EXPECT_FALSE(j->Donnees);
}

// A journal left by an earlier version (local times, a float price) is still recovered.
TEST(Journal, AncienFormatSeLitEncore) {
    // Version 1 stores local times and a float price. 2.675 reads back as 268 centimes, rounded up
    // from the half.
    const QByteArray ancien = "Horavox journal 1\nDebut=15/03/2000 09:59:34\n"
                              "Dernier=15/03/2000 10:05:04\nPrix=2.675\nOptTarif=2\n"
                              "HReste=19:49:30\nDValide=mercredi 29 mars 2000\n";
    const auto j = LitJournal(ancien);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Debut, Exemple().Debut);
    EXPECT_EQ(j->Dernier - j->Debut, 330);
    // If the half were rounded down, 267 would read instead.
    EXPECT_EQ(j->Prix, Montant::Centimes(268)); // the price as it was shown, 2,68
    EXPECT_FALSE(j->Volume);
}

// Whatever is not a whole journal reads as nothing: the start sets it aside.
TEST(Journal, TexteAbimeNeSeLitPas) {
    const QByteArray bon = TexteJournal(Exemple());
    // Drops every line that starts with the key. The key is matched without its '=', so it drops
    // any line with that prefix.
    auto sans = [&](const char* cle) {
        QList<QByteArray> l = bon.split('\n');
        l.removeIf([&](const QByteArray& x) { return x.startsWith(cle); });
        return l.join('\n');
    };
    // Replaces the value of the line "key=" and keeps the rest of the text as it is.
    auto avec = [&](const char* cle, const char* valeur) {
        QList<QByteArray> l = bon.split('\n');
        for (QByteArray& x : l)
            if (x.startsWith(QByteArray(cle) + '=')) x = QByteArray(cle) + '=' + valeur;
        return l.join('\n');
    };
    // Each case breaks one rule of a whole journal. Volume and data lines come all together or not
    // at all, budget lines in pairs, instants as epoch seconds within the date range, and numbers
    // with nothing after them.
    const std::vector<std::pair<const char*, QByteArray>> cas = {
        {"vide", ""},
        {"coupé", bon.left(bon.size() / 3)},
        {"autre entête", "Horavox journal 3\n" + bon.mid(bon.indexOf('\n') + 1)},
        {"octets quelconques", QByteArray(200, '\xff')},
        {"sans Debut", sans("Debut")},
        {"sans Prix", sans("Prix")},
        {"sans DValide", sans("DValide")},
        {"début illisible", avec("Debut", "hier")},
        {"fin avant le début", avec("Dernier", QByteArray::number(Exemple().Debut - 1))},
        {"instant local dans le nouveau format", avec("Debut", "15/03/2000 09:59:34")},
        {"instant hors des dates", avec("Dernier", "9223372036854775807")},
        {"prix négatif", avec("Prix", "-1")},
        {"prix pas un nombre", avec("Prix", "nan")},
        {"prix suivi d'autre chose", avec("Prix", "3.47F")},
        {"option hors table", avec("OptTarif", "7")},
        {"reste illisible", avec("HReste", "vingt")},
        {"date illisible", avec("DValide", "mercredi 32 mars 2000")},
        {"reçus sans envoyés", sans("Envoyes")},
        {"envoyés sans reçus", sans("Recus")},
        {"volume négatif", avec("Recus", "-1")},
        {"volume signé", avec("Envoyes", "+1")},
        {"volume pas un nombre", avec("Recus", "beaucoup")},
        {"volume vide", avec("Envoyes", "")},
        {"volume au-delà de 64 bits", avec("Recus", "18446744073709551616")},
        {"volume suivi d'autre chose", avec("Envoyes", "12ko")},
        {"forfait de données sans reste", sans("ResteDonnees")},
        {"forfait de données sans date", sans("RenouvellementDonnees")},
        {"forfait de données sans alerte", sans("AlerteDonnees")},
        {"reste de données négatif", avec("ResteDonnees", "-5")},
        {"reste de données pas un nombre", avec("ResteDonnees", "2 Go")},
        {"date de renouvellement illisible", avec("RenouvellementDonnees", "le 31")},
        {"alerte inconnue", avec("AlerteDonnees", "50")},
        {"fin ni 0 ni 1", bon + "Fin=oui\n"},
        {"budget sans période", bon + "AlerteBudget=1\n"},
        {"budget sans alerte", bon + "PeriodeBudget=dimanche 1 février 2026\n"},
        {"alerte du budget inconnue",
         bon + "AlerteBudget=50\nPeriodeBudget=dimanche 1 février 2026\n"},
        {"période du budget illisible", bon + "AlerteBudget=80\nPeriodeBudget=hier\n"},
        {"période du budget vide", bon + "AlerteBudget=0\nPeriodeBudget=\n"},
    };
    for (const auto& [nom, texte] : cas)
        EXPECT_FALSE(LitJournal(texte)) << nom;
    // The untouched text reads, so each failure above comes from its own change.
    EXPECT_TRUE(LitJournal(bon));
}

// A missing file is not present. A successful write returns an empty error and leaves no .tmp file
// behind.
TEST(Journal, FichierEcritMisDeCoteEfface) {
    QTemporaryDir dossier;
    EXPECT_FALSE(LitFichierJournal(dossier.path()).present);
    ASSERT_TRUE(EcritJournal(dossier.path(), Exemple()).isEmpty());
    EXPECT_FALSE(QFile::exists(CheminJournal(dossier.path()) + ".tmp"));
    const JournalTrouve t = LitFichierJournal(dossier.path());
    EXPECT_TRUE(t.present);
    ASSERT_TRUE(t.journal);
    EXPECT_EQ(*t.journal, Exemple());

    QFile f(CheminJournal(dossier.path()));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The file is still present but no longer reads as a journal.
    f.write(QByteArray(5000, 'x')); // far too large to be a journal
    f.close();
    EXPECT_FALSE(LitFichierJournal(dossier.path()).journal);
    // Setting it aside returns the new ".illisible" path, and after that no journal is present.
    EXPECT_EQ(MetJournalDeCote(dossier.path()), CheminJournal(dossier.path()) + ".illisible");
    EXPECT_FALSE(LitFichierJournal(dossier.path()).present);

    ASSERT_TRUE(EcritJournal(dossier.path(), Exemple()).isEmpty());
    EXPECT_TRUE(EffaceJournal(dossier.path()));
    EXPECT_FALSE(QFile::exists(CheminJournal(dossier.path())));
    // Erasing when nothing is there still reports success.
    EXPECT_TRUE(EffaceJournal(dossier.path())); // nothing left to remove
}

// A folder at the scratch path makes the write fail. The error text starts with "Impossible", and
// the journal already there still reads unchanged.
TEST(Journal, EcritureImpossibleLaisseLAncien) {
    QTemporaryDir dossier;
    ASSERT_TRUE(EcritJournal(dossier.path(), Exemple()).isEmpty());
    // A folder where the scratch file should go: the write fails before the rename.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(kFichierJournal + ".tmp"));
    JournalConnexion j = Exemple();
    j.Dernier += 60;
    const QString erreur = EcritJournal(dossier.path(), j);
    EXPECT_TRUE(erreur.startsWith("Impossible")) << erreur.toStdString();
    EXPECT_EQ(LitFichierJournal(dossier.path()).journal, Exemple());
}
