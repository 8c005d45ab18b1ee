/*
 * Tests the deletion of history records: SupprimeHistorique rewrites the history file without the
 * records that match the chosen listed rows. Most tests start from a fixture of ten records listed
 * over four days, delete some rows, and compare the file byte for byte with the survivors that
 * Sans rebuilds from the original bytes. Other tests cover rows repeated over duplicate records, a
 * leftover copy, stray bytes, a copy that cannot be written, a read-only folder and a full disk. A
 * seeded comparison checks the result against a plain scan, ParBalayage. The last test kills a
 * child process during the deletion and expects the history and its side file of volumes to be
 * either wholly old or wholly new.
 */
#include "fixtures.h"

#include "history/listage.h"
#include "history/suppression.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace {
// Builds one deletion row per listed line, in listing order, keeping each line's date and start
// text. When toutes is true every row is chosen; otherwise only rows whose Numero is in choisies
// are chosen. For example, Lignes(liste, {4, 6}, false) on the rows numbered 4 to 7 chooses the
// first and the third.
std::vector<LigneASupprimer> Lignes(const Listage& l, std::initializer_list<qint64> choisies = {},
                                    bool toutes = true) {
    std::vector<LigneASupprimer> r;
    for (const auto& ligne : l.Lignes) {
        const bool choisie =
            toutes || std::find(choisies.begin(), choisies.end(), ligne.Numero) != choisies.end();
        r.push_back({ligne.Date, ligne.Debut, choisie});
    }
    return r;
}

// Rebuilds the history bytes without the records numbered in retires, counting from 1 in 72-byte
// steps. Bytes after the last whole record are never copied, so the result matches what the
// deletion must leave when stray bytes trail the file.
QByteArray Sans(const QByteArray& f, std::initializer_list<qint64> retires) {
    QByteArray r;
    for (qint64 n = 1; n <= f.size() / 72; ++n)
        if (std::find(retires.begin(), retires.end(), n) == retires.end())
            r += Enregistrement(f, n);
    return r;
}

// Each test gets a fresh temporary folder holding ten records, with their bytes kept in avant and
// the rows for 4 to 7 December kept in liste.
class SuppressionHistorique : public ::testing::Test {
  protected:
    void SetUp() override {
        // ten records, one a day, 1 to 10 December
        std::vector<Connexion> c;
        // Record i+1 falls on the (i+1)th of December at 08:0i. Each record therefore has its own
        // date and start, and record 4 is the one dated 4 December at 08:03:00.
        for (int i = 0; i < 10; ++i)
            c.push_back({QDate(2000, 12, 1 + i), QTime(8, i)});
        Ecrit(d(), c);
        avant = Contenu(Dat());
        liste = ListeHistorique(d(), QDate(2000, 12, 4), QDate(2000, 12, 7));
        // Rows are for records 4 to 7, and the tests below rely on exactly four of them.
        ASSERT_EQ(liste.Lignes.size(), 4u);
    }
    QString d() const { return tmp.path(); }
    QString Dat() const { return tmp.path() + "/Horavox.dat"; }
    QString Tmp() const { return tmp.path() + "/Horavox.tmp"; }

    QTemporaryDir tmp;
    QByteArray avant;
    Listage liste;
};

// Every listed row is chosen. Each row is reported removed, six records remain, and no temporary
// copy is left behind once the rewrite is done.
TEST_F(SuppressionHistorique, AllListedRows) {
    const Suppression s = SupprimeHistorique(d(), Lignes(liste));
    ASSERT_TRUE(s.Ok) << s.Erreur.toStdString();
    EXPECT_EQ(s.Retirees, std::vector<bool>(4, true));
    EXPECT_EQ(s.Supprimes, 4);
    EXPECT_EQ(s.Gardes, 6);
    EXPECT_EQ(Contenu(Dat()), Sans(avant, {4, 5, 6, 7}));
    EXPECT_FALSE(QFile::exists(Tmp()));
}

TEST_F(SuppressionHistorique, OnlyTheSelectedRows) {
    const Suppression s = SupprimeHistorique(d(), Lignes(liste, {4, 6}, false));
    ASSERT_TRUE(s.Ok);
    EXPECT_EQ(s.Retirees, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Contenu(Dat()), Sans(avant, {4, 6}));
}

// Choosing nothing succeeds and leaves the bytes as they were. After a full deletion, the same
// rows match no record: they are reported as not removed, not as an error.
TEST_F(SuppressionHistorique, NothingSelectedOrNothingMatchingLeavesTheFile) {
    EXPECT_TRUE(SupprimeHistorique(d(), Lignes(liste, {}, false)).Ok);
    EXPECT_EQ(Contenu(Dat()), avant);
    ASSERT_TRUE(SupprimeHistorique(d(), Lignes(liste)).Ok);
    const QByteArray apres = Contenu(Dat());
    // the same rows again: their records are gone, nothing matches
    const Suppression s = SupprimeHistorique(d(), Lignes(liste));
    EXPECT_TRUE(s.Ok);
    EXPECT_EQ(s.Retirees, std::vector<bool>(4, false));
    EXPECT_EQ(Contenu(Dat()), apres);
}

// Only the first row matches. Dates and starts are compared after trimming the blanks around them,
// with no folding of case, no completion of a shorter start and no stripping of accents.
TEST_F(SuppressionHistorique, MatchesOnTrimmedDateAndStartExactly) {
    const QString date = liste.Lignes[0].Date;
    const std::vector<LigneASupprimer> lignes = {
        {"  " + date + " ", " 08:03:00  ", true},      // blanks around: matches record 4
        {date.toUpper(), "08:04:00", true},            // case counts
        {date, "08:05", true},                         // the whole start text counts
        {"samedi 9 decembre 2000", "08:08:00", true}}; // accents count
    const Suppression s = SupprimeHistorique(d(), lignes);
    EXPECT_EQ(s.Retirees, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Contenu(Dat()), Sans(avant, {4}));
}

// Record 4's bytes appear three times in all. A single row removes only the first match. Two
// identical rows then remove the two remaining copies, one copy for each row.
TEST_F(SuppressionHistorique, DuplicatesDeleteOneRecordPerRow) {
    const QByteArray quatre = Enregistrement(avant, 4);
    Remplace(Dat(), avant + quatre + quatre); // records 11 and 12 repeat record 4
    std::vector<LigneASupprimer> une = {Lignes(liste)[0]};
    SupprimeHistorique(d(), une);
    EXPECT_EQ(Contenu(Dat()), Sans(avant, {4}) + quatre + quatre);
    une.push_back(une[0]);
    const Suppression s = SupprimeHistorique(d(), une);
    EXPECT_EQ(s.Retirees, (std::vector<bool>{true, true}));
    EXPECT_EQ(Contenu(Dat()), Sans(avant, {4}));
}

// A leftover Horavox.tmp that is longer than the new history must not leave its tail in the
// result, so the copy has to be written from empty.
TEST_F(SuppressionHistorique, StaleLongerCopyLeavesNoOldRecords) {
    Remplace(Tmp(), avant + avant + "stale");
    ASSERT_TRUE(SupprimeHistorique(d(), Lignes(liste)).Ok);
    EXPECT_EQ(Contenu(Dat()), Sans(avant, {4, 5, 6, 7}));
}

// Bytes after the last whole record do not survive the rewrite.
TEST_F(SuppressionHistorique, StrayBytesAreDropped) {
    Remplace(Dat(), avant + "xyz");
    ASSERT_TRUE(SupprimeHistorique(d(), Lignes(liste)).Ok);
    EXPECT_EQ(Contenu(Dat()), Sans(avant, {4, 5, 6, 7}));
}

// A folder standing at the copy's path makes the copy fail before anything is replaced. The error
// names the copy and says the history was not changed, and no row is reported removed.
TEST_F(SuppressionHistorique, CopyThatCannotBeMadeLeavesTheHistoryUntouched) {
    ASSERT_TRUE(QDir().mkpath(Tmp())); // a folder where the copy should go
    const Suppression s = SupprimeHistorique(d(), Lignes(liste));
    EXPECT_FALSE(s.Ok);
    EXPECT_TRUE(s.Erreur.contains("Horavox.tmp")) << s.Erreur.toStdString();
    EXPECT_TRUE(s.Erreur.contains("L'historique n'a pas été modifié")) << s.Erreur.toStdString();
    EXPECT_EQ(s.Retirees, std::vector<bool>(4, false));
    EXPECT_EQ(Contenu(Dat()), avant);
}

TEST_F(SuppressionHistorique, ReadOnlyFolderLeavesTheHistoryUntouched) {
    // ctest runs it as an ordinary user (hv_add_test's ORDINAIRE): root writes in read-only
    // folders.
    if (geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders: run by ctest";
    ASSERT_TRUE(QFile::setPermissions(d(), QFile::ReadOwner | QFile::ExeOwner));
    const Suppression s = SupprimeHistorique(d(), Lignes(liste));
    // Write permission is given back before any expectation runs, so the temporary folder can
    // still be removed when a check fails.
    QFile::setPermissions(d(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(s.Ok);
    EXPECT_FALSE(s.Erreur.isEmpty());
    EXPECT_EQ(Contenu(Dat()), avant);
}

TEST(SuppressionHistoriqueDisquePlein, CopyThatDoesNotFitLeavesTheHistoryUntouched) {
    PetitDisque disque;
    if (!disque.Monte()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    QByteArray avant;
    for (int i = 0; i < 560; ++i) // 40 KB of the 64 KB: no room for a copy
        avant += OctetsDirects("vendredi 1 décembre 2000", i * 60, 60, 1);
    Remplace(disque.Chemin() + "/Horavox.dat", avant);
    // Deleting one row would need room for almost a second full copy, which the small disk lacks.
    // The deletion must fail, leave the history as it was, and leave no partial copy behind.
    const Suppression s =
        SupprimeHistorique(disque.Chemin(), {{"vendredi 1 décembre 2000", "00:00:00", true}});
    EXPECT_FALSE(s.Ok);
    EXPECT_TRUE(s.Erreur.contains("L'historique n'a pas été modifié")) << s.Erreur.toStdString();
    EXPECT_EQ(s.Retirees, std::vector<bool>{false});
    EXPECT_EQ(Contenu(disque.Chemin() + "/Horavox.dat"), avant);
    EXPECT_FALSE(QFile::exists(disque.Chemin() + "/Horavox.tmp"));
}

// The deletion as a plain scan, record by record against the rows still listed: the
// index must give exactly this.
std::pair<QByteArray, std::vector<bool>> ParBalayage(const QByteArray& f,
                                                     const std::vector<LigneASupprimer>& lignes) {
    // restantes holds the indices of rows not yet used, in their order.
    std::vector<int> restantes;
    for (size_t i = 0; i < lignes.size(); ++i)
        restantes.push_back(int(i));
    std::vector<bool> retirees(lignes.size(), false);
    QByteArray garde;
    for (qint64 n = 1; n <= f.size() / 72; ++n) {
        HistoriqueConnexion h;
        memcpy(&h, f.constData() + (n - 1) * 72, 72);
        const ChampsHistorique c = LitChamps(h);
        bool trouve = false;
        // Each record takes the first unused chosen row with the same trimmed date and start, and
        // that row is then used up. A row therefore removes at most one record, and a row repeated
        // n times removes the first n matching records. Unchosen rows never match and are never
        // used up.
        for (size_t k = 0; k < restantes.size(); ++k) {
            const LigneASupprimer& l = lignes[size_t(restantes[k])];
            if (SansEspaces(l.Date) == c.DateConnexion && SansEspaces(l.Debut) == c.HeureDebut &&
                l.Choisie) {
                retirees[size_t(restantes[k])] = true;
                restantes.erase(restantes.begin() + qsizetype(k));
                trouve = true;
                break;
            }
        }
        // Unmatched records are kept in file order, which is the expected content of the rewritten
        // file.
        if (!trouve) garde += Enregistrement(f, n);
    }
    return {garde, retirees};
}

TEST(SuppressionHistoriqueIndex, SameResultAsTheScan) {
    // The fixed seed makes the 40 trials the same on every run.
    QRandomGenerator alea(20001214);
    for (int essai = 0; essai < 40; ++essai) {
        QTemporaryDir tmp;
        // few distinct days and starts, so that duplicates abound
        QByteArray f;
        // From 1 to 299 records, over 3 days and 4 starts, give at most 12 distinct keys, so many
        // records share one.
        const int n = alea.bounded(1, 300);
        for (int i = 0; i < n; ++i)
            f += OctetsDirects(DateLongue(QDate(2000, 12, 1 + alea.bounded(3))),
                               alea.bounded(4) * 60, 60, 1);
        Remplace(tmp.path() + "/Horavox.dat", f);
        std::vector<LigneASupprimer> lignes;
        // Up to 59 rows are made. Each is copied from a random record so that it matches
        // something, and about two rows in three are chosen (bounded(3) > 0).
        for (int i = alea.bounded(0, 60); i > 0; --i) {
            HistoriqueConnexion h;
            memcpy(&h, f.constData() + 72 * alea.bounded(n), 72);
            const ChampsHistorique c = LitChamps(h);
            lignes.push_back({c.DateConnexion, c.HeureDebut, alea.bounded(3) > 0});
        }
        const auto [attendu, retirees] = ParBalayage(f, lignes);
        const Suppression s = SupprimeHistorique(tmp.path(), lignes);
        ASSERT_TRUE(s.Ok);
        EXPECT_EQ(s.Retirees, retirees) << "essai " << essai;
        EXPECT_EQ(Contenu(tmp.path() + "/Horavox.dat"), attendu) << "essai " << essai;
    }
}

// A deletion run by a child process killed at random moments: each time the history is
// exactly the old one or exactly the new one, and so is its side file of volumes, never
// ahead of the history.
TEST(SuppressionHistoriqueTuee, LeavesTheOldOrTheNewHistoryWhole) {
    QTemporaryDir tmp;
    const QString dat = tmp.path() + "/Horavox.dat", vol = tmp.path() + "/Horavox.vol";
    QByteArray avant;
    // 20000 records, 50 a day with one-minute starts, so the child's run lasts long enough to be
    // interrupted.
    for (int i = 0; i < 20000; ++i)
        avant += OctetsDirects(DateLongue(QDate(2000, 1, 1).addDays(i / 50)), i % 50 * 60, 60, 1);
    ListeVolumes volumes;
    // Each entry carries volumes that depend on its index, so a side file shifted by even one
    // entry cannot equal the expected one.
    for (int i = 0; i < 20000; ++i)
        volumes.push_back(Volumes{quint64(i) * 1000, quint64(i)});
    const QByteArray volAvant = CoteDe(avant, volumes);
    // every other record of the whole file is listed
    QByteArray lignes;
    // Rows are written one per line, as date, tab, start, for the even indices only. The odd
    // records and their volumes are the ones that should remain.
    for (int i = 0; i < 20000; i += 2)
        lignes += DateLongue(QDate(2000, 1, 1).addDays(i / 50)).toUtf8() + '\t' +
                  QTime(0, 0).addSecs(i % 50 * 60).toString("hh:mm:ss").toUtf8() + '\n';
    Remplace(tmp.path() + "/lignes.txt", lignes);

    // The deletion runs in a separate process, so it can be killed without stopping the test.
    auto lance = [&] {
        auto p = std::make_unique<QProcess>();
        p->start(OUTIL_SUPPRESSION, {tmp.path(), tmp.path() + "/lignes.txt"});
        EXPECT_TRUE(p->waitForStarted());
        return p;
    };
    // Puts the original history and side file back before each run.
    auto pose = [&] {
        Remplace(dat, avant);
        Remplace(vol, volAvant);
    };
    pose();
    QElapsedTimer t;
    t.start();
    // A first, uninterrupted run measures the duration in microseconds and gives the complete new
    // history and side file that later trials are compared with.
    auto p = lance();
    ASSERT_TRUE(p->waitForFinished());
    const qint64 duree = t.nsecsElapsed() / 1000;
    ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    const QByteArray apres = Contenu(dat), volApres = Contenu(vol);
    ASSERT_EQ(apres.size(), avant.size() / 2);
    ListeVolumes gardes;
    // The volumes expected to remain are those of the odd indices, matching the records kept.
    for (int i = 1; i < 20000; i += 2)
        gardes.push_back(volumes[size_t(i)]);
    ASSERT_EQ(volApres, CoteDe(apres, gardes));

    QRandomGenerator alea(42);
    int anciens = 0, nouveaux = 0;
    // Each trial kills the child after a random delay of up to 1.2 times the full run, so kills
    // land before, during and after the rewrite, and some land after the child has finished.
    for (int essai = 0; essai < 30; ++essai) {
        pose();
        auto q = lance();
        std::this_thread::sleep_for(
            std::chrono::microseconds(alea.bounded(qint64(duree * 1.2) + 1)));
        ::kill(pid_t(q->processId()), SIGKILL);
        q->waitForFinished();
        const QByteArray f = Contenu(dat), v = Contenu(vol);
        if (f == avant)
            ++anciens;
        else if (f == apres)
            ++nouveaux;
        else
            ADD_FAILURE() << "essai " << essai << ": a history of " << f.size() << " bytes";
        // The side file may still be old while the history is already new, but it must never be
        // new while the history is old.
        EXPECT_TRUE(v == volAvant || (v == volApres && f == apres))
            << "essai " << essai << ": a side file of " << v.size() << " bytes";
    }
    std::cout << "old history " << anciens << " times, new " << nouveaux << " times (run " << duree
              << " µs)\n";
}
} // namespace
