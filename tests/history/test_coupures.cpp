// The history written by a child killed at every step of the writing (each write, flush,
// close and rename, and halfway through each write): each time the file is exactly the
// old history or exactly the new one.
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

// Runs the child once whole to learn the new history and its number of points, then
// once per point with a kill there.
void ToutesLesCoupures(const QString& dat, const QByteArray& avant, const QStringList& arguments) {
    Remplace(dat, avant);
    const Issue entiere = Lance(arguments, 0);
    const QByteArray apres = Contenu(dat);
    ASSERT_NE(apres, avant);
    ASSERT_GT(entiere.points, 2) << "the child passed no step of the writing";

    int anciens = 0, nouveaux = 0;
    for (int coupe = 1; coupe <= entiere.points; ++coupe) {
        Remplace(dat, avant);
        const Issue i = Lance(arguments, coupe);
        EXPECT_TRUE(i.tue) << "point " << coupe << ": no kill landed";
        const QByteArray f = Contenu(dat);
        if (f == avant)
            ++anciens;
        else if (f == apres)
            ++nouveaux;
        else
            ADD_FAILURE() << "point " << coupe << ": a history of " << f.size() << " bytes";
    }
    // The kills fell on both sides of the moment the new history takes the old one's place.
    EXPECT_GT(anciens, 0);
    EXPECT_GT(nouveaux, 0);
}

TEST(CoupureHistorique, AppendKilledAtEveryStep) {
    QByteArray deux;
    for (int i = 0; i < 2; ++i)
        deux += OctetsDirects("lundi 14 février 2000", i * 600, 60, 1.5);
    const struct {
        const char* nom;
        QByteArray avant;
    } cas[] = {{"historique sain", deux}, {"octets en trop", deux + "mardi 15 f"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir tmp;
        ToutesLesCoupures(tmp.path() + "/Horavox.dat", c.avant, {"ajoute", tmp.path()});
    }
}

TEST(CoupureHistorique, DeletionKilledAtEveryStep) {
    QTemporaryDir tmp;
    QByteArray avant, lignes;
    for (int i = 0; i < 40; ++i) {
        const QString date = DateLongue(QDate(2000, 2, 1).addDays(i / 10));
        avant += OctetsDirects(date, i * 600, 60, 1.5);
        if (i % 12 == 5)
            lignes += date.toUtf8() + '\t' +
                      QTime(0, 0).addSecs(i * 600).toString("hh:mm:ss").toUtf8() + '\n';
    }
    Remplace(tmp.path() + "/lignes.txt", lignes);
    ToutesLesCoupures(tmp.path() + "/Horavox.dat", avant,
                      {"supprime", tmp.path(), tmp.path() + "/lignes.txt"});
}

} // namespace
