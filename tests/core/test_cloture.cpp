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

// An earlier connection, in the history or waiting for it (made once the day names exist).
HistoriqueConnexion Avant() {
    return HistoriqueDe(LitHorodatage("14/03/2000 18:00:00"), 600, Montant::Centimes(410));
}

// Where the history stands when the connection closes.
enum class Histoire {
    Ecrite,  // writable, the earlier connection in it
    Bloquee, // a folder stands where it should be: the record waits
    Liberee, // blocked at the start with the earlier connection waiting, freed before the close
};

struct Dossiers {
    QTemporaryDir racine;
    QString etat = racine.filePath("etat"), histoire = racine.filePath("histoire"),
            ini = racine.filePath("Horavox.ini");
    QString Dat() const { return CheminHistorique(histoire); }

    void Prepare(Histoire h) const {
        QDir(etat).removeRecursively();
        QDir(histoire).removeRecursively();
        QFile::remove(ini);
        QDir().mkpath(etat);
        QDir().mkpath(histoire);
        const bool pret =
            h == Histoire::Ecrite ? Historique(histoire).Ecris(Avant()) : QDir().mkpath(Dat());
        ASSERT_TRUE(pret);
        if (h != Histoire::Liberee) return;
        Historique attente(histoire);
        attente.GardeAttente(etat);
        attente.Ecris(Avant());
        ASSERT_EQ(attente.EnAttente(), 1);
        ASSERT_TRUE(attente.Attente().Sure());
    }
    QStringList Arguments(Histoire h) const {
        QStringList a{etat, histoire, ini};
        if (h == Histoire::Liberee) a << "libere";
        return a;
    }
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
// opening's allowance. Every step of the close is tried, with the history writable, with
// the record kept among the waiting ones, and with an earlier record waiting that the close
// writes first (a stop there once wrote both twice).
TEST(Cloture, UnSeulEnregistrementQuelQueSoitLArret) {
    const JournalConnexion ouverture = JournalOuverture(), fin = JournalFin();
    for (const Histoire h : {Histoire::Ecrite, Histoire::Bloquee, Histoire::Liberee}) {
        SCOPED_TRACE(h == Histoire::Ecrite    ? "history writable"
                     : h == Histoire::Bloquee ? "history blocked"
                                              : "history freed before the close");
        const bool bloque = h == Histoire::Bloquee;
        Dossiers d;
        d.Prepare(h);
        const Issue entiere = Lance(d.Arguments(h), 0);
        ASSERT_FALSE(entiere.tue);
        ASSERT_GT(entiere.points, 10);
        bool finVue = false;
        for (int coupe = 1; coupe <= entiere.points; ++coupe) {
            SCOPED_TRACE("point " + std::to_string(coupe));
            d.Prepare(h);
            ASSERT_TRUE(Lance(d.Arguments(h), coupe).tue);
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
                ((bloque ? QByteArray() : Brut(Avant())) + Enregistrement(attendu)).toStdString());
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
