#include "impression.h"
#include "mock/sortie_audio.h"
#include "voice/file_sons.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FileDeSons : ::testing::Test {
    FausseSortie sortie;
    FileSons sons{sortie};

    void Dit(const char* clips) {
        for (const QString& c : QString(clips).split(' '))
            sons.DitSon(c, true);
    }
};

QStringList L(const char* clips) {
    return QString(clips).split(' ', Qt::SkipEmptyParts);
}

TEST_F(FileDeSons, UneRafaleEstEntendueDansLOrdreSansRienCouper) {
    EXPECT_FALSE(sons.EnAttente());
    EXPECT_EQ(sons.IntervalleMs(), 250);
    Dit("01 02 03 04 05");
    EXPECT_TRUE(sons.EnAttente());
    EXPECT_TRUE(sortie.joues.isEmpty()); // the first word waits for the first tick

    sons.Tick();
    EXPECT_EQ(sortie.joues, L("01"));
    for (int i = 0; i < 3; ++i)
        sons.Tick(); // still speaking: the next word waits, taken from the queue
    EXPECT_EQ(sortie.joues, L("01"));
    EXPECT_EQ(sons.SonEnCours(), "*02");
    EXPECT_EQ(sons.Entrees(), L("*03 *04 *05"));

    // Each word starts as soon as the one before has been heard, without waiting for a tick.
    for (int i = 0; i < 4; ++i)
        sortie.Fin();
    EXPECT_EQ(sortie.joues, L("01 02 03 04 05"));
    EXPECT_EQ(sons.SonEnCours(), "");
    EXPECT_FALSE(sons.EnAttente()); // may stop while the last word plays
    sortie.Fin();
    EXPECT_EQ(sortie.joues.size(), 5);
}

TEST_F(FileDeSons, UneAlerteAttendLaFinDuPrix) {
    Dit("12 FRANCS 50");
    sons.Tick();
    sons.DitSon("DEPASSE", true);
    sortie.Fin();
    sons.Tick();
    sortie.Fin();
    sortie.Fin();
    sortie.Fin();
    EXPECT_EQ(sortie.joues, L("12 FRANCS 50 DEPASSE"));
}

TEST_F(FileDeSons, LesNomsDeClipsIgnorentLaCasse) {
    Dit("et1 ET1 Zheure");
    for (int i = 0; i < 3; ++i) {
        sons.Tick();
        sortie.Fin();
    }
    EXPECT_EQ(sortie.joues, L("ET1 ET1 ZHEURE"));
}

TEST_F(FileDeSons, EntreeVideOuImpossibleAbandonneeSansBloquer) {
    sons.DitSon("", false); // a personal sound never chosen
    sons.Tick();
    EXPECT_TRUE(sortie.joues.isEmpty());
    EXPECT_EQ(sortie.tentatives, 0);
    EXPECT_FALSE(sons.EnAttente());

    QTemporaryDir dossier;
    const QString illisible = dossier.filePath("abime.wav");
    QFile f(illisible);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas un son");
    f.close();
    sortie.illisibles.insert(illisible);

    // Each can never play: tried once, dropped, and the next one tried at once.
    sons.DitSon("", true);
    sons.DitSon("INCONNU", true);
    sons.DitSon(illisible, false);
    sons.DitSon("01", true);
    sons.Tick();
    EXPECT_EQ(sortie.joues, L("01"));
    EXPECT_EQ(sortie.tentatives, 2); // the unknown name never reaches the output
    EXPECT_FALSE(sons.EnAttente());
}

TEST_F(FileDeSons, FichierDisparuJoueLeSonParDefaut) {
    QTemporaryDir dossier;
    sons.DitSon(dossier.filePath("parti.wav"), false);
    sons.Tick();
    EXPECT_EQ(sortie.joues, L("defaut"));
}

TEST_F(FileDeSons, SansServeurToutEstAbandonneEtLeSonRevientEnsuite) {
    sortie.sansServeur = true;
    Dit("CONNECTION_ETABLIE 01 FRANCS");
    sons.Tick();
    EXPECT_TRUE(sortie.joues.isEmpty());
    EXPECT_EQ(sortie.tentatives, 3);
    EXPECT_FALSE(sons.EnAttente());

    sortie.sansServeur = false; // a sound server has started
    Dit("CONNECTION_TERMINEE");
    EXPECT_TRUE(sons.EnAttente());
    sons.Tick();
    EXPECT_EQ(sortie.joues, L("CONNECTION_TERMINEE"));
}

TEST_F(FileDeSons, LeMinuteurRepartAvecUnNouveauSon) {
    Dit("01");
    sons.Tick();
    EXPECT_FALSE(sons.EnAttente());
    sons.Tick(); // a late tick with nothing to do changes nothing
    EXPECT_EQ(sortie.joues, L("01"));
    Dit("02");
    EXPECT_TRUE(sons.EnAttente());
    sons.Tick(); // "01" still playing
    EXPECT_TRUE(sons.EnAttente());
    EXPECT_EQ(sons.SonEnCours(), "*02");
    sortie.Fin();
    EXPECT_EQ(sortie.joues, L("01 02"));
    EXPECT_FALSE(sons.EnAttente());
}

TEST_F(FileDeSons, LesMarquesSuiventLesEntreesJusquAuDepart) {
    sons.DitSon("01", true, "a");
    sons.DitSon("02", true, "b");
    EXPECT_TRUE(sons.EnAttente("a"));
    sons.Tick();
    EXPECT_FALSE(sons.EnAttente("a"));
    EXPECT_TRUE(sons.EnAttente("b"));
    sortie.Fin();
    EXPECT_FALSE(sons.EnAttente("b"));
}

TEST_F(FileDeSons, UneSortieQuiPrendDAvanceEnchaineSansAttendre) {
    sortie.avance = 2;
    for (const char* c : {"01", "02", "03", "04"})
        sons.DitSon(c, true, QString(c).right(1));
    sons.Tick();
    EXPECT_EQ(sortie.joues, L("01 02 03")); // one heard, two waiting in the output
    EXPECT_EQ(sons.Entrees(), L("*04"));
    // Taken by the output is not started yet: the marks say so until the sound plays.
    EXPECT_FALSE(sons.EnAttente("1"));
    EXPECT_TRUE(sons.EnAttente("2"));
    EXPECT_TRUE(sons.EnAttente("3"));

    sortie.Fin(); // "01" heard: "04" is handed over at once
    EXPECT_EQ(sortie.joues, L("01 02 03 04"));
    EXPECT_FALSE(sons.EnAttente("2"));
    EXPECT_TRUE(sons.EnAttente("4"));
    EXPECT_FALSE(sons.EnAttente());
}

TEST(FileDeSonsQuiPart, EmporteCeQuElleAvaitConfieDAvance) {
    FausseSortie sortie;
    sortie.avance = 2;
    {
        FileSons sons(sortie);
        sons.DitClips(L("01 02 03 04"));
        sons.Tick();
    }
    EXPECT_EQ(sortie.oublies, L("02 03"));
    EXPECT_EQ(sortie.EnCours(), 1); // the word being heard goes on
}

} // namespace
