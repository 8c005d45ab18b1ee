// The real output on a real sound server: a spoken price is heard word after word.
#include "ecoute.h"
#include "impression.h"
#include "voice/dit_chiffre.h"
#include "voice/file_sons.h"
#include "voice/sortie_audio.h"
#include "voice/voix.h"

#include <gtest/gtest.h>

TEST(SonReel, UnPrixEstEntenduMotAMotDansLOrdre) {
    ServeurSon serveur; // no server yet
    SortieAudioQt sortie;
    FileSons sons(sortie);

    // Without a server the tick hands the words over without waiting; the player gives
    // them up on its own thread, each end comes back as an event, and the queue goes on
    // until every word has been given up.
    int fins = 0;
    QObject::connect(&sortie, &AudioOutput::termine, [&fins] { ++fins; });
    const int donnes = int(Dit_Chiffre("12", "FRANCS").size());
    Dit_Chiffre(sons, "12", "FRANCS");
    sons.Tick();
    EXPECT_TRUE(sortie.Occupe());
    ASSERT_TRUE(AttendsLeSilence(sons, sortie, 30000))
        << "mots non abandonnés : " << sons.Entrees().join(' ').toStdString();
    EXPECT_TRUE(sons.Entrees().isEmpty());
    EXPECT_EQ(fins, donnes);

    const QString erreur = serveur.Demarre();
    if (!erreur.isEmpty())
        GTEST_SKIP() << "Test sauté, pas de serveur de son : " << erreur.toStdString();
    const QString fichier = QString(HV_ENREGISTREMENTS) + "/prix.wav";
    if (!serveur.Enregistre(fichier)) GTEST_SKIP() << "Test sauté, parec n'enregistre pas";

    // The server has appeared: sound comes back. The first sound also wakes the null
    // sink, whose monitor starts late.
    sons.DitSon("CONNECTION_ETABLIE", true);
    ASSERT_TRUE(AttendsLeSilence(sons, sortie, 60000));
    ASSERT_TRUE(serveur.AttendsEnregistre(200));

    // A price, then a user's sound file that has gone: the default sound.
    const QStringList prix = Dit_Chiffre("123,45", "FRANCS");
    sons.DitClips(prix);
    sons.DitSon(QString(HV_ENREGISTREMENTS) + "/parti.wav", false);
    const QStringList clips = prix + QStringList{"defaut"};
    ASSERT_TRUE(AttendsLeSilence(sons, sortie, 120000));
    ASSERT_TRUE(serveur.AttendsEnregistre(300)); // the last word has reached the file
    serveur.ArreteEnregistrement();

    const std::vector<MotEntendu> mots = RetrouveClips(fichier, clips);
    ASSERT_EQ(mots.size(), size_t(clips.size()));
    for (const MotEntendu& m : mots) {
        EXPECT_GT(m.ressemblance, 0.8) << m.clip.toStdString();
        std::printf("%-8s %8.1f ms -> %8.1f ms  ressemblance %.3f\n", qPrintable(m.clip), m.debutMs,
                    m.finMs, m.ressemblance);
    }
    // Each word whole before the next begins; how short the silences are is measured by
    // bench_voix.
    for (double s : Silences(mots)) {
        EXPECT_GT(s, -5.0);
        std::printf("silence %.1f ms\n", s);
    }
}
