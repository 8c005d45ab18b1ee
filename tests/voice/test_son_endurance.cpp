// Thousands of sounds on a real sound server, a thousand of them cut at random points: the
// output destroyed in the middle of a word, the queue dropped while its word plays, programs
// that quit while they speak, and the server killed while it plays. Nothing may crash or
// hang, each sound ends once, and the sanitized build checks that nothing is used after it
// is freed nor leaked. The draw is printed; HV_TIRAGE=N replays it.
#include "ecoute.h"
#include "voice/dit_chiffre.h"
#include "voice/file_sons.h"
#include "voice/sortie_audio.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

quint32 Tirage() {
    bool ok = false;
    const quint32 impose = qEnvironmentVariable("HV_TIRAGE").toUInt(&ok);
    return ok ? impose : std::random_device{}();
}

// A tone of `ms` milliseconds as a 16-bit PCM WAV file.
QByteArray Bip(int frequence, int canaux, int ms) {
    const int trames = frequence * ms / 1000;
    const quint32 octets = quint32(trames * canaux * 2);
    QByteArray wav;
    QDataStream d(&wav, QIODevice::WriteOnly);
    d.setByteOrder(QDataStream::LittleEndian);
    d.writeRawData("RIFF", 4);
    d << quint32(36 + octets);
    d.writeRawData("WAVEfmt ", 8);
    d << quint32(16) << quint16(1) << quint16(canaux) << quint32(frequence)
      << quint32(frequence * canaux * 2) << quint16(canaux * 2) << quint16(16);
    d.writeRawData("data", 4);
    d << octets;
    for (int i = 0; i < trames; ++i)
        for (int c = 0; c < canaux; ++c)
            d << qint16(8000 * std::sin(2 * M_PI * 660 * i / frequence));
    return wav;
}

// Short sounds in every kind of format the player meets, as files.
QStringList EcritBips(const QTemporaryDir& dossier) {
    struct Format {
        int frequence, canaux, ms;
    };
    const Format formats[] = {{8000, 1, 30},  {11025, 2, 45}, {16000, 1, 20},
                              {22050, 2, 25}, {44100, 1, 50}, {48000, 2, 35}};
    QStringList chemins;
    for (const Format& f : formats) {
        QFile fichier(dossier.filePath(QString("bip_%1_%2.wav").arg(f.frequence).arg(f.canaux)));
        if (!fichier.open(QIODevice::WriteOnly)) continue;
        fichier.write(Bip(f.frequence, f.canaux, f.ms));
        chemins << fichier.fileName();
    }
    return chemins;
}

// Runs the event loop for `ms` milliseconds: the words play, and are cut wherever that is.
void Laisse(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    } while (t.elapsed() < ms);
}

struct Compte {
    int mots = 0;     // sounds started (at least one in each program that quits)
    int entendus = 0; // ended (heard to their end, or given up)
    int arrets = 0;   // outputs destroyed while a word played
    int vidages = 0;  // queues dropped while a word played
    int departs = 0;  // programs that quit while they spoke
    int pannes = 0;   // servers killed while a word played
    int refuses = 0;  // programs the server could not take at once

    int Coupures() const { return arrets + vidages + departs + pannes; }
};

// The real output, counting the sounds it starts.
class SortieComptee final : public AudioOutput {
  public:
    explicit SortieComptee(int& partis) : m_partis(partis) {
        connect(&m_sortie, &AudioOutput::termine, this, &AudioOutput::termine);
    }
    bool Occupe() const override { return m_sortie.Occupe(); }
    bool Accepte() const override { return m_sortie.Accepte(); }
    int EnCours() const override { return m_sortie.EnCours(); }
    void OublieSuivants() override { m_sortie.OublieSuivants(); }
    bool JoueMemoire(const QByteArray& wav) override { return Compte(m_sortie.JoueMemoire(wav)); }
    bool JoueFichier(const QString& chemin) override {
        return Compte(m_sortie.JoueFichier(chemin));
    }

  private:
    bool Compte(bool parti) {
        m_partis += parti;
        return parti;
    }
    SortieAudioQt m_sortie;
    int& m_partis;
};

// One output under test, with the sounds it started and the ends it gave.
struct Parleur {
    int partis = 0;
    int finis = 0;
    std::unique_ptr<SortieComptee> sortie = std::make_unique<SortieComptee>(partis);
    std::unique_ptr<FileSons> sons = std::make_unique<FileSons>(*sortie);

    explicit Parleur(int& entendus) {
        QObject::connect(sortie.get(), &AudioOutput::termine, [this, &entendus] {
            ++finis;
            ++entendus;
        });
    }
    // Everything said and every sound started has ended, once each.
    void AttendsLaFin(const char* quand) {
        EXPECT_TRUE(AttendsLeSilence(*sons, *sortie, 30000)) << quand;
        EXPECT_EQ(finis, partis) << quand;
    }
};

class Endurance {
  public:
    Endurance(quint32 tirage, QStringList bips, ServeurSon& serveur, QString enregistrement)
        : m_alea(tirage), m_bips(std::move(bips)), m_serveur(serveur),
          m_enregistrement(std::move(enregistrement)) {}

    // One output speaks: its queue is dropped a few times in the middle of a word and a new
    // one follows, then the output goes in the middle of whatever it says, or is left to
    // finish.
    void Tour() {
        Parleur v(m_compte.entendus);
        Remplit(*v.sons);
        for (int i = Entre(0, 4); i > 0; --i) {
            Laisse(Entre(0, 30));
            m_compte.vidages += v.sortie->Occupe();
            v.sons = std::make_unique<FileSons>(*v.sortie);
            Remplit(*v.sons);
        }
        Laisse(Entre(0, 30));
        if (Entre(0, 39) == 0)
            v.AttendsLaFin("laissée finir");
        else
            m_compte.arrets += v.sortie->Occupe();
        m_compte.mots += v.partis;
    }

    // The server is killed in the middle of a price: the words are given up and the queue
    // goes on at once; the same output is heard again once a server is back.
    void Panne() {
        Parleur v(m_compte.entendus);
        v.sons->DitClips(Dit_Chiffre(QString::number(Entre(1000, 99999)), "FRANCS"));
        v.sons->Tick();
        Laisse(Entre(0, 300));
        m_compte.pannes += v.sortie->Occupe();
        m_serveur.Tue();
        v.AttendsLaFin("après l'arrêt du serveur");
        const QString erreur = m_serveur.Demarre();
        ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
        ASSERT_TRUE(m_serveur.Enregistre(m_enregistrement));
        const int avant = v.partis;
        v.sons->DitClips(Dit_Chiffre("7", "FRANCS"));
        v.sons->Tick();
        v.AttendsLaFin("avec le nouveau serveur");
        EXPECT_EQ(v.partis - avant, 2) << "le son revient avec le serveur";
        m_compte.mots += v.partis;
    }

    // A program speaks a number and quits DELAY ms after its first word started.
    void Depart() {
        const bool detruit = Entre(0, 1) == 1;
        const int delai = Entre(0, 300);
        const QString nombre = QString::number(Entre(1, 99999));
        QProcess enfant;
        enfant.setProcessChannelMode(QProcess::MergedChannels);
        enfant.start(ENFANT_SON, {detruit ? "detruit" : "quitte", QString::number(delai), nombre});
        ASSERT_TRUE(enfant.waitForFinished(60000)) << "enfant_son ne se termine pas";
        EXPECT_EQ(enfant.exitStatus(), QProcess::NormalExit);
        const QByteArray sortie = enfant.readAll();
        // A server starved of processor time may refuse a new connection at once (seen with
        // both cores busy): that program had no sound to cut, and said why.
        const bool refuse =
            enfant.exitCode() == 3 && sortie.contains("le serveur de son ne répond pas");
        EXPECT_TRUE(enfant.exitCode() == 0 || refuse)
            << (detruit ? "detruit " : "quitte ") << delai << ' ' << nombre.toStdString() << '\n'
            << sortie.toStdString();
        m_compte.refuses += refuse;
        m_compte.departs += !refuse;
        m_compte.mots += !refuse;
    }

    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_alea); }
    const Compte& Resultat() const { return m_compte; }

  private:
    // Short tones in every format, and words of a price.
    void Remplit(FileSons& sons) {
        const int n = Entre(1, 6);
        for (int i = 0; i < n; ++i) {
            if (Entre(0, 7) == 0)
                sons.DitClips(Dit_Chiffre(QString::number(Entre(1, 99)), "FRANCS").mid(0, 1));
            else
                sons.DitSon(m_bips[Entre(0, int(m_bips.size()) - 1)], false);
        }
        sons.Tick(); // the first sound starts now, not at the queue's next beat
    }

    std::mt19937 m_alea;
    QStringList m_bips;
    ServeurSon& m_serveur;
    QString m_enregistrement;
    Compte m_compte;
};

TEST(SonEndurance, MotsCoupesAuHasardSansPlantageNiFuite) {
    ServeurSon serveur;
    const QString erreur = serveur.Demarre();
    if (!erreur.isEmpty())
        GTEST_SKIP() << "Test sauté, pas de serveur de son : " << erreur.toStdString();
    QTemporaryDir dossier;
    // The null sink keeps real time only while it is recorded.
    const QString enregistrement = dossier.filePath("enregistrement.wav");
    if (!serveur.Enregistre(enregistrement)) GTEST_SKIP() << "Test sauté, parec n'enregistre pas";

    const quint32 tirage = Tirage();
    std::printf("tirage %u (HV_TIRAGE=%u le rejoue)\n", tirage, tirage);
    SCOPED_TRACE("HV_TIRAGE=" + std::to_string(tirage));
    const QStringList bips = EcritBips(dossier);
    ASSERT_EQ(bips.size(), 6);

    // Until a thousand words have been cut; a run that cuts too few is itself a failure.
    constexpr int kCoupures = 1000;
    Endurance e(tirage, bips, serveur, enregistrement);
    int tour = 0;
    for (; e.Resultat().Coupures() < kCoupures; ++tour) {
        ASSERT_LT(tour, 4 * kCoupures)
            << "seulement " << e.Resultat().Coupures() << " mots coupés en " << tour << " tours";
        if (tour % 101 == 100)
            e.Panne();
        else if (tour % 37 == 36)
            e.Depart();
        else
            e.Tour();
        if (::testing::Test::HasFatalFailure()) return;
    }

    // After all that, an output still says a whole price, every word to its end.
    SortieAudioQt sortie;
    int entendus = 0;
    QObject::connect(&sortie, &AudioOutput::termine, [&] { ++entendus; });
    FileSons sons(sortie);
    const QStringList prix = Dit_Chiffre("1 234", "FRANCS");
    sons.DitClips(prix);
    ASSERT_TRUE(AttendsLeSilence(sons, sortie, 30000));
    EXPECT_EQ(entendus, prix.size());

    const Compte& c = e.Resultat();
    std::printf("%d tours, %d sons, %d terminés, %d sorties détruites en parlant, %d files vidées "
                "en parlant, %d programmes quittés en parlant (%d refusés par le serveur), %d "
                "serveurs tués en parlant\n",
                tour, c.mots, c.entendus, c.arrets, c.vidages, c.departs, c.refuses, c.pannes);
    EXPECT_GT(c.arrets, 0);
    EXPECT_GT(c.vidages, 0);
    EXPECT_GT(c.pannes, 0);
    EXPECT_GT(c.departs, 0);
}

} // namespace
