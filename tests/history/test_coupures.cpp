// The history and its side file of volumes written by a child killed at every step of the
// writing (each write, flush, close and rename, and halfway through each write): each time
// the history is exactly the old one or exactly the new one, the side file too and never
// ahead of it, the listing shows every record's volumes or blank, and the next record
// written puts back every volume the kill did not cut off.
#include "fixtures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

struct Issue {
    bool tue = false;
    int points = 0; // passed by a run that was not killed
};

Issue Lance(const QStringList& arguments, int coupe) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (coupe > 0) env.insert("HORAVOX_COUPE", QString::number(coupe));
    p.setProcessEnvironment(env);
    p.start(ENFANT_COUPE, arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    Issue r;
    r.tue = p.exitStatus() == QProcess::CrashExit;
    if (!r.tue) {
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        r.points = p.readAllStandardOutput().trimmed().toInt();
    }
    return r;
}

// The history and its side file (empty: none).
struct Fichiers {
    QByteArray dat, vol;
};

struct Dossier {
    QTemporaryDir tmp;
    QString Dat() const { return tmp.path() + "/Horavox.dat"; }
    QString Vol() const { return tmp.path() + "/Horavox.vol"; }
    void Pose(const Fichiers& f) const {
        Remplace(Dat(), f.dat);
        if (f.vol.isEmpty())
            QFile::remove(Vol());
        else
            Remplace(Vol(), f.vol);
    }
    Fichiers Lit() const { return {Contenu(Dat()), Contenu(Vol())}; }
    // A later record written whole, as the next connection would.
    ListeVolumes Repare() const {
        EXPECT_FALSE(Lance({"ajoute", tmp.path(), "30"}, 0).tue);
        return VolumesListes(tmp.path());
    }
};

// Each row blank or as expected.
void BlancOuJuste(const ListeVolumes& vus, const ListeVolumes& justes, int coupe) {
    ASSERT_EQ(vus.size(), justes.size()) << "point " << coupe;
    for (size_t i = 0; i < vus.size(); ++i)
        EXPECT_TRUE(!vus[i] || vus[i] == justes[i]) << "point " << coupe << ", row " << i;
}

// Runs the child once whole to learn the new files and its number of points, then once per
// point with a kill there. `perdu`: the record (from 1) whose volumes a kill between the
// history's write and the side file's may cut off.
void ToutesLesCoupures(const Dossier& d, const Fichiers& avant, const QStringList& arguments,
                       qint64 perdu = 0) {
    d.Pose(avant);
    const ListeVolumes listeAvant = VolumesListes(d.tmp.path());
    const ListeVolumes repareAvant = d.Repare();
    d.Pose(avant);
    const Issue entiere = Lance(arguments, 0);
    const Fichiers apres = d.Lit();
    const ListeVolumes listeApres = VolumesListes(d.tmp.path());
    const ListeVolumes repareApres = d.Repare();
    ASSERT_NE(apres.dat, avant.dat);
    ASSERT_NE(apres.vol, avant.vol);
    ASSERT_GT(entiere.points, 2) << "the child passed no step of the writing";

    int anciens = 0, nouveaux = 0, entre = 0;
    for (int coupe = 1; coupe <= entiere.points; ++coupe) {
        d.Pose(avant);
        const Issue i = Lance(arguments, coupe);
        EXPECT_TRUE(i.tue) << "point " << coupe << ": no kill landed";
        const Fichiers f = d.Lit();
        const bool datNeuf = f.dat == apres.dat, volNeuf = f.vol == apres.vol;
        if (!datNeuf && f.dat != avant.dat)
            ADD_FAILURE() << "point " << coupe << ": a history of " << f.dat.size() << " bytes";
        if (!volNeuf && f.vol != avant.vol)
            ADD_FAILURE() << "point " << coupe << ": a side file of " << f.vol.size() << " bytes";
        EXPECT_FALSE(volNeuf && !datNeuf) << "point " << coupe << ": the side file went first";
        BlancOuJuste(VolumesListes(d.tmp.path()), datNeuf ? listeApres : listeAvant, coupe);

        ListeVolumes attendu = datNeuf ? repareApres : repareAvant;
        if (datNeuf && !volNeuf && perdu > 0) attendu[size_t(perdu - 1)] = std::nullopt;
        EXPECT_EQ(d.Repare(), attendu) << "point " << coupe;
        (datNeuf ? (volNeuf ? nouveaux : entre) : anciens)++;
    }
    // The kills fell on both sides of each moment a new file takes the old one's place.
    EXPECT_GT(anciens, 0);
    EXPECT_GT(entre, 0);
    EXPECT_GT(nouveaux, 0);
}

TEST(CoupureHistorique, AppendKilledAtEveryStep) {
    QByteArray deux;
    for (int i = 0; i < 2; ++i)
        deux += OctetsDirects("lundi 14 février 2000", i * 600, 60, 1.5);
    const ListeVolumes volumes = {Volumes{1000, 2000}, std::nullopt};
    const struct {
        const char* nom;
        Fichiers avant;
    } cas[] = {
        {"historique sain", {deux, CoteDe(deux, volumes)}},
        {"octets en trop", {deux + "mardi 15 f", CoteDe(deux, volumes)}},
        {"sans fichier de volumes", {deux, {}}},
        {"fichier de volumes en retard", {deux, CoteDe(deux.left(72), volumes)}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        ToutesLesCoupures(d, c.avant, {"ajoute", d.tmp.path()}, 3);
    }
}

TEST(CoupureHistorique, DeletionKilledAtEveryStep) {
    Dossier d;
    QByteArray avant, lignes;
    ListeVolumes volumes;
    for (int i = 0; i < 40; ++i) {
        const QString date = DateLongue(QDate(2000, 2, 1).addDays(i / 10));
        avant += OctetsDirects(date, i * 600, 60, 1.5);
        volumes.push_back(i % 7 == 3 ? std::nullopt : std::optional(Volumes{quint64(i) << 33, 5}));
        if (i % 12 == 5)
            lignes += date.toUtf8() + '\t' +
                      QTime(0, 0).addSecs(i * 600).toString("hh:mm:ss").toUtf8() + '\n';
    }
    Remplace(d.tmp.path() + "/lignes.txt", lignes);
    ToutesLesCoupures(d, {avant, CoteDe(avant, volumes)},
                      {"supprime", d.tmp.path(), d.tmp.path() + "/lignes.txt"});
}

} // namespace
