// The real output on the sound servers users have, PulseAudio and PipeWire's PulseAudio
// server: a spoken price is heard word after word, and sound comes back when a server
// appears after the program.
#include "ecoute.h"
#include "impression.h"
#include "voice/annonces.h"
#include "voice/clips.h"
#include "voice/decodage.h"
#include "voice/dit_chiffre.h"
#include "voice/file_sons.h"
#include "voice/voix.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

struct Serveur {
    GenreServeur genre;
    const char* nom;
    const char* programme; // not installed: the case is skipped
};

const Serveur kServeurs[] = {
    {GenreServeur::PulseAudio, "PulseAudio", "pulseaudio"},
    {GenreServeur::PipeWire, "PipeWire", "pipewire-pulse"},
};

void PrintTo(const Serveur& s, std::ostream* os) {
    *os << s.nom;
}

class SonReel : public testing::TestWithParam<Serveur> {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(GetParam().programme).isEmpty())
            GTEST_SKIP() << "Test sauté, " << GetParam().programme << " n'est pas installé";
    }
    QString Fichier(const char* nom) const {
        return QString(HV_ENREGISTREMENTS) + '/' + nom + '_' + GetParam().nom + ".wav";
    }
};

// On a server that has just appeared: a price, then a user's sound file that has gone (the
// default sound), recorded and found again word by word.
void PrixEntenduMotAMot(ServeurSon& serveur, FileSons& sons, AudioOutput& sortie,
                        const QString& fichier,
                        const QStringList& prix = Dit_Chiffre("1 234 567,89", "FRANCS")) {
    ASSERT_TRUE(serveur.Enregistre(fichier)) << "parec n'enregistre pas";
    // The first sound also wakes the null sink, whose monitor starts late.
    sons.DitSon("CONNECTION_ETABLIE", true);
    ASSERT_TRUE(AttendsLeSilence(sons, sortie, 60000));
    ASSERT_TRUE(serveur.AttendsEnregistre(200));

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
    for (double silence : Silences(mots)) {
        EXPECT_GT(silence, -5.0);
        std::printf("silence %.1f ms\n", silence);
    }
}

// The queue has given up what it could not play and gone on to its end.
void AttendsLaFileVide(FileSons& sons, AudioOutput& sortie, const char* quand) {
    ASSERT_TRUE(AttendsLeSilence(sons, sortie, 60000))
        << "la file attend encore " << quand << " : " << qPrintable(sons.Entrees().join(' '));
    EXPECT_TRUE(sons.Entrees().isEmpty());
    EXPECT_TRUE(sons.SonEnCours().isEmpty());
}

TEST_P(SonReel, UnPrixEstEntenduMotAMotDansLOrdre) {
    ServeurSon serveur; // no server yet
    const std::unique_ptr<AudioOutput> sortie = CreeSortieAudio();
    FileSons sons(*sortie);

    // Without a server the tick hands the words over without waiting; the player gives
    // them up on its own thread, each end coming back as an event.
    int fins = 0;
    QObject::connect(sortie.get(), &AudioOutput::termine, [&fins] { ++fins; });
    const int donnes = int(Dit_Chiffre("12", "FRANCS").size());
    Dit_Chiffre(sons, "12", "FRANCS");
    sons.Tick();
    EXPECT_TRUE(sortie->Occupe());
    ASSERT_NO_FATAL_FAILURE(AttendsLaFileVide(sons, *sortie, "sans serveur"));
    EXPECT_EQ(fins, donnes);

    // The server appears after the program: sound comes back.
    const QString erreur = serveur.Demarre(GetParam().genre);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    ASSERT_NO_FATAL_FAILURE(PrixEntenduMotAMot(serveur, sons, *sortie, Fichier("prix")));
}

// The English voice: a duration and a price in pounds, heard word by word as the French.
TEST_P(SonReel, UnPrixEnAnglaisEstEntenduMotAMot) {
    ServeurSon serveur;
    const QString erreur = serveur.Demarre(GetParam().genre);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    const std::unique_ptr<AudioOutput> sortie = CreeSortieAudio();
    FileSons sons(*sortie);
    const QStringList prix =
        ClipsDureePrix(false, 3725, Montant::Centimes(123456), "£", Langue::Anglais);
    ASSERT_EQ(prix.join(' '), "EN_1 EN_HOUR EN_2 EN_MINUTES EN_1 EN_THOUSAND EN_2 EN_HUNDRED "
                              "EN_AND EN_30 EN_4 EN_POUNDS EN_AND EN_50 EN_6 EN_PENCE");
    ASSERT_NO_FATAL_FAILURE(
        PrixEntenduMotAMot(serveur, sons, *sortie, Fichier("prix_anglais"), prix));
}

// The server killed while a word plays; another one appears later (a folder of its own, where
// the program now looks).
TEST_P(SonReel, LeServeurTueEnPleinMotPuisUnAutreApparait) {
    ServeurSon premier;
    std::optional<ServeurSon> second; // made once the first has died; outlives the output
    QString erreur = premier.Demarre(GetParam().genre);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    const std::unique_ptr<AudioOutput> sortie = CreeSortieAudio();
    FileSons sons(*sortie);
    ASSERT_TRUE(premier.Enregistre(Fichier("tue")));

    sons.DitClips(Dit_Chiffre("1 234 567,89", "FRANCS"));
    sons.Tick();
    ASSERT_TRUE(sortie->Occupe()) << "le premier mot n'a pas démarré";
    ASSERT_TRUE(premier.AttendsEnregistre(120)); // well into the first word
    // The server the program talks to: pulseaudio, or pipewire-pulse.
    QFile pid(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/pulse/pid");
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly)) << qPrintable(pid.fileName());
    ASSERT_EQ(::kill(pid.readAll().trimmed().toInt(), SIGKILL), 0);
    ASSERT_NO_FATAL_FAILURE(AttendsLaFileVide(sons, *sortie, "après la mort du serveur"));
    premier.ArreteEnregistrement();

    second.emplace();
    erreur = second->Demarre(GetParam().genre);
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    ASSERT_NO_FATAL_FAILURE(PrixEntenduMotAMot(*second, sons, *sortie, Fichier("apres")));
}

// The analysis itself, on recordings made here: a word said twice ("one hour two minutes one
// thousand") is found at its first place, wherever the recording's samples fall against the
// decimation of the coarse search.
TEST(Ecoute, UnMotDitDeuxFoisEstTrouveASaPremierePlace) {
    const QStringList clips{"EN_1", "EN_HOUR", "EN_2", "EN_MINUTES", "EN_1", "EN_THOUSAND"};
    std::vector<Pcm> pcms;
    for (const QString& c : clips)
        pcms.push_back(DecodeMemoire(ChargeClip(c).value()).value());
    const int frequence = pcms.front().frequence, canaux = pcms.front().canaux;
    const QTemporaryDir dossier;
    for (int decalage = 0; decalage < 4; ++decalage) {
        SCOPED_TRACE(decalage);
        QByteArray son(2 * canaux * (frequence + decalage), '\0'); // a second of silence first
        std::vector<double> debuts;
        for (const Pcm& p : pcms) {
            ASSERT_EQ(p.frequence, frequence);
            ASSERT_EQ(p.canaux, canaux);
            debuts.push_back(double(son.size() / 2 / canaux) * 1000.0 / frequence);
            son += p.echantillons;
        }
        const QString fichier = dossier.filePath(QString("mots_%1.wav").arg(decalage));
        ASSERT_TRUE(EcritWav(fichier, son, frequence, canaux));

        const std::vector<MotEntendu> mots = RetrouveClips(fichier, clips);
        ASSERT_EQ(mots.size(), size_t(clips.size()));
        for (size_t i = 0; i < mots.size(); ++i) {
            EXPECT_NEAR(mots[i].debutMs, debuts[i], 0.1) << clips[int(i)].toStdString();
            EXPECT_GT(mots[i].ressemblance, 0.99) << clips[int(i)].toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Serveurs, SonReel, testing::ValuesIn(kServeurs),
                         [](const testing::TestParamInfo<Serveur>& i) { return i.param.nom; });

} // namespace
