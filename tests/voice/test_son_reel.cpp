// The real output on a real sound server: a spoken price is heard word after word.
#include "ecoute.h"
#include "impression.h"
#include "voice/dit_chiffre.h"
#include "voice/file_sons.h"
#include "voice/sortie_audio.h"
#include "voice/voix.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

TEST(SonReel, UnPrixEstEntenduMotAMotDansLOrdre) {
    ServeurSon serveur; // no server yet
    SortieAudioQt sortie;
    FileSons sons(sortie);

    // Without a server every word is dropped at once and nothing waits.
    QElapsedTimer t;
    t.start();
    Dit_Chiffre(sons, "12", "FRANCS");
    sons.Tick();
    EXPECT_FALSE(sons.TimerSon.isActive());
    EXPECT_FALSE(sortie.Occupe());
    EXPECT_LT(t.elapsed(), 3000);

    const QString erreur = serveur.Demarre();
    if (!erreur.isEmpty())
        GTEST_SKIP() << "Test sauté, pas de serveur de son : " << erreur.toStdString();
    const QString fichier = QString(HV_ENREGISTREMENTS) + "/prix.wav";
    if (!serveur.Enregistre(fichier)) GTEST_SKIP() << "Test sauté, parec n'enregistre pas";

    // The server has appeared: sound comes back. The first sound also wakes the null
    // sink, whose monitor starts late.
    sons.DitSon("CONNECTION_ETABLIE", true);
    ASSERT_TRUE(AttendsLeSilence(sons, sortie, 5000));
    EXPECT_FALSE(sortie.Occupe());
    QThread::msleep(200);

    // A price, then a user's sound file that has gone: the default sound.
    const QStringList prix = Dit_Chiffre("123,45", "FRANCS");
    sons.DitClips(prix);
    sons.DitSon(QString(HV_ENREGISTREMENTS) + "/parti.wav", false);
    const QStringList clips = prix + QStringList{"defaut"};
    ASSERT_TRUE(AttendsLeSilence(sons, sortie, 15000));
    QThread::msleep(300);
    serveur.ArreteEnregistrement();

    const std::vector<MotEntendu> mots = RetrouveClips(fichier, clips);
    ASSERT_EQ(mots.size(), size_t(clips.size()));
    for (const MotEntendu& m : mots) {
        EXPECT_GT(m.ressemblance, 0.8) << m.clip.toStdString();
        std::printf("%-8s %8.1f ms -> %8.1f ms  ressemblance %.3f\n", qPrintable(m.clip), m.debutMs,
                    m.finMs, m.ressemblance);
    }
    for (double s : Silences(mots)) {
        EXPECT_GT(s, -5.0); // nothing cut off
        EXPECT_LT(s, 250.0);
        std::printf("silence %.1f ms\n", s);
    }
}
