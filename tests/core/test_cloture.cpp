// The close of a connection killed at every step of its writing (the final journal, the
// record and its volumes, the options): the next start finds exactly one record of the
// connection, the final one with its volumes and the allowance it left once the journal of
// its end is on disk, the last journal's before; never two.
#include "core/cloture_commune.h"
#include "core/reprise.h"
#include "history/historique.h"
#include "history/listage.h"
#include "settings/magasin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Issue {
    bool tue = false;
    int points = 0; // passed by a close that was not killed
};

Issue Lance(const QStringList& arguments, int coupe) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (coupe > 0) env.insert("HORAVOX_COUPE", QString::number(coupe));
    p.setProcessEnvironment(env);
    p.start(ENFANT_CLOS, arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << "the child did not end";
    Issue r;
    r.tue = p.exitStatus() == QProcess::CrashExit;
    if (!r.tue) {
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        r.points = p.readAllStandardOutput().trimmed().toInt();
    }
    return r;
}

QByteArray Brut(const HistoriqueConnexion& h) {
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

QByteArray Enregistrement(const JournalConnexion& j) {
    return Brut(HistoriqueDe(QDateTime::fromSecsSinceEpoch(j.Debut), j.Dernier - j.Debut, j.Prix));
}

// An earlier connection already in the history.
const HistoriqueConnexion kAvant =
    HistoriqueDe(LitHorodatage("14/03/2000 18:00:00"), 600, Montant::Centimes(410));

struct Dossiers {
    QTemporaryDir racine;
    QString etat = racine.filePath("etat"), histoire = racine.filePath("histoire"),
            ini = racine.filePath("Horavox.ini");
    QString Dat() const { return CheminHistorique(histoire); }

    // `bloque`: a folder stands where the history should be.
    void Prepare(bool bloque) const {
        QDir(etat).removeRecursively();
        QDir(histoire).removeRecursively();
        QFile::remove(ini);
        QDir().mkpath(etat);
        QDir().mkpath(histoire);
        const bool pret = bloque ? QDir().mkpath(Dat()) : Historique(histoire).Ecris(kAvant);
        ASSERT_TRUE(pret);
    }
    QStringList Arguments() const { return {etat, histoire, ini}; }
    QByteArray Contenu() const {
        QFile f(Dat());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::optional<Volumes> VolumesDuDernier() const {
        const TableConnexions t = ListeConnexions(histoire, QDate(1990, 1, 1), QDate(2100, 1, 1),
                                                  HistoriqueAbsent::Laisse);
        return t.Taille() > 0 ? t.VolumesDe(t.Taille() - 1) : std::nullopt;
    }
};

} // namespace

// The fault users met: a stop right after the record reached the history, with the journal
// of the opening still on disk, gave two records (00:00:51, then 00:00:30) and put back the
// opening's allowance. Every step of the close is tried, with the history writable and with
// the record kept among the waiting ones.
TEST(Cloture, UnSeulEnregistrementQuelQueSoitLArret) {
    const JournalConnexion ouverture = JournalOuverture(), fin = JournalFin();
    for (const bool bloque : {false, true}) {
        SCOPED_TRACE(bloque ? "history blocked" : "history writable");
        Dossiers d;
        d.Prepare(bloque);
        const Issue entiere = Lance(d.Arguments(), 0);
        ASSERT_FALSE(entiere.tue);
        ASSERT_GT(entiere.points, 10);
        bool finVue = false;
        for (int coupe = 1; coupe <= entiere.points; ++coupe) {
            SCOPED_TRACE("point " + std::to_string(coupe));
            d.Prepare(bloque);
            ASSERT_TRUE(Lance(d.Arguments(), coupe).tue);
            // What the stop left: the journal of the end, once written, comes before the
            // record.
            const JournalTrouve laisse = LitFichierJournal(d.etat);
            const bool finEcrite = !laisse.present || (laisse.journal && laisse.journal->Fin);
            if (!bloque && finEcrite && !finVue) {
                EXPECT_FALSE(d.Contenu().endsWith(Enregistrement(fin)));
            }
            EXPECT_TRUE(!finVue || finEcrite) << "the journal of the end went back";
            finVue = finEcrite;

            if (bloque) QDir().rmdir(d.Dat());
            Historique historique(d.histoire);
            Magasin magasin(d.ini);
            Reprise(historique, magasin, d.etat).Reprend();
            const JournalConnexion& attendu = finEcrite ? fin : ouverture;
            EXPECT_EQ(
                d.Contenu().toStdString(),
                ((bloque ? QByteArray() : Brut(kAvant)) + Enregistrement(attendu)).toStdString());
            EXPECT_EQ(d.VolumesDuDernier(), attendu.Volume);
            EXPECT_EQ(magasin.Lit("Options", "HReste2"), FormatDuree(attendu.HReste));
            EXPECT_EQ(magasin.Lit("Options", "ResteDonnees"),
                      QString::number(attendu.Donnees->Reste));
            EXPECT_EQ(magasin.Lit("Options", "AlerteDonnees"),
                      QString::number(attendu.Donnees->Alerte));
            EXPECT_FALSE(LitFichierJournal(d.etat).present);
            EXPECT_EQ(historique.EnAttente(), 0);
        }
        EXPECT_TRUE(finVue);
    }
}
