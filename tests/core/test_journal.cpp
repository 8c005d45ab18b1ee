#include "core/journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

JournalConnexion Exemple() {
    return {"15/03/2000 09:59:34",  "15/03/2000 10:05:04", 3.4700000286f, 2, "19:49:30",
            "mercredi 29 mars 2000"};
}

} // namespace

TEST(Journal, RelitCeQuIlEcritAuBitPres) {
    for (float prix : {0.0f, 2.675f, 0.1f + 0.2f, 1234567.9f, 1e-7f}) {
        JournalConnexion j = Exemple();
        j.Prix = prix;
        const auto relu = LitJournal(TexteJournal(j));
        ASSERT_TRUE(relu) << prix;
        EXPECT_EQ(*relu, j) << prix;
    }
}

// Whatever is not a whole journal reads as nothing: the start sets it aside.
TEST(Journal, TexteAbimeNeSeLitPas) {
    const QByteArray bon = TexteJournal(Exemple());
    auto sans = [&](const char* cle) {
        QList<QByteArray> l = bon.split('\n');
        l.removeIf([&](const QByteArray& x) { return x.startsWith(cle); });
        return l.join('\n');
    };
    auto avec = [&](const char* cle, const char* valeur) {
        QList<QByteArray> l = bon.split('\n');
        for (QByteArray& x : l)
            if (x.startsWith(QByteArray(cle) + '=')) x = QByteArray(cle) + '=' + valeur;
        return l.join('\n');
    };
    const std::vector<std::pair<const char*, QByteArray>> cas = {
        {"vide", ""},
        {"coupé", bon.left(bon.size() / 2)},
        {"autre entête", "Horavox journal 2\n" + bon.mid(bon.indexOf('\n') + 1)},
        {"octets quelconques", QByteArray(200, '\xff')},
        {"sans Debut", sans("Debut")},
        {"sans Prix", sans("Prix")},
        {"sans DValide", sans("DValide")},
        {"début illisible", avec("Debut", "hier")},
        {"fin avant le début", avec("Dernier", "15/03/2000 09:00:00")},
        {"prix négatif", avec("Prix", "-1")},
        {"prix pas un nombre", avec("Prix", "nan")},
        {"prix suivi d'autre chose", avec("Prix", "3.47F")},
        {"option hors table", avec("OptTarif", "7")},
        {"reste illisible", avec("HReste", "vingt")},
        {"date illisible", avec("DValide", "mercredi 32 mars 2000")},
    };
    for (const auto& [nom, texte] : cas)
        EXPECT_FALSE(LitJournal(texte)) << nom;
    EXPECT_TRUE(LitJournal(bon));
}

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
    f.write(QByteArray(5000, 'x')); // far too large to be a journal
    f.close();
    EXPECT_FALSE(LitFichierJournal(dossier.path()).journal);
    EXPECT_EQ(MetJournalDeCote(dossier.path()), CheminJournal(dossier.path()) + ".illisible");
    EXPECT_FALSE(LitFichierJournal(dossier.path()).present);

    ASSERT_TRUE(EcritJournal(dossier.path(), Exemple()).isEmpty());
    EXPECT_TRUE(EffaceJournal(dossier.path()));
    EXPECT_FALSE(QFile::exists(CheminJournal(dossier.path())));
    EXPECT_TRUE(EffaceJournal(dossier.path())); // nothing left to remove
}

TEST(Journal, EcritureImpossibleLaisseLAncien) {
    QTemporaryDir dossier;
    ASSERT_TRUE(EcritJournal(dossier.path(), Exemple()).isEmpty());
    // A folder where the scratch file should go: the write fails before the rename.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(kFichierJournal + ".tmp"));
    JournalConnexion j = Exemple();
    j.Dernier = "15/03/2000 10:06:04";
    const QString erreur = EcritJournal(dossier.path(), j);
    EXPECT_TRUE(erreur.startsWith("Impossible")) << erreur.toStdString();
    EXPECT_EQ(LitFichierJournal(dossier.path()).journal, Exemple());
}
