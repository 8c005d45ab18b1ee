// Hundreds of sounds on a real sound server, cut at random points: the output destroyed in
// the middle of a word, the queue dropped while its word plays, and programs that quit while
// they speak. Nothing may crash, and the sanitized build checks that nothing is used after
// it is freed nor leaked. The draw is printed; HV_TIRAGE=N replays it.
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
    int entendus = 0; // heard to their end
    int arrets = 0;   // outputs destroyed while a word played
    int vidages = 0;  // queues dropped while a word played
    int departs = 0;  // programs that quit while they spoke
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

class Endurance {
  public:
    Endurance(quint32 tirage, QStringList bips) : m_alea(tirage), m_bips(std::move(bips)) {}

    // One output speaks a few sounds and is cut, left to finish, or has its queue dropped.
    void Tour() {
        auto sortie = std::make_unique<SortieComptee>(m_compte.mots);
        QObject::connect(sortie.get(), &AudioOutput::termine, [this] { ++m_compte.entendus; });
        auto sons = std::make_unique<FileSons>(*sortie);
        Remplit(*sons);
        Laisse(Entre(0, 250));
        switch (Entre(0, 4)) {
        case 0:
        case 1: // the output goes in the middle of whatever it says
            m_compte.arrets += sortie->Occupe();
            sons.reset();
            break;
        case 2: // the queue goes, its word goes on, a new queue follows it
            m_compte.vidages += sortie->Occupe();
            sons = std::make_unique<FileSons>(*sortie);
            Remplit(*sons);
            Laisse(Entre(0, 100));
            [[fallthrough]];
        default:
            EXPECT_TRUE(AttendsLeSilence(*sons, *sortie, 30000));
            sons.reset();
        }
    }

    // A program speaks a number and quits DELAY ms after its first word started.
    void Depart() {
        const bool detruit = Entre(0, 1) == 1;
        const int delai = Entre(0, 700);
        const QString nombre = QString::number(Entre(1, 99999));
        QProcess enfant;
        enfant.setProcessChannelMode(QProcess::MergedChannels);
        enfant.start(ENFANT_SON, {detruit ? "detruit" : "quitte", QString::number(delai), nombre});
        ASSERT_TRUE(enfant.waitForFinished(60000)) << "enfant_son ne se termine pas";
        EXPECT_EQ(enfant.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(enfant.exitCode(), 0)
            << (detruit ? "detruit " : "quitte ") << delai << ' ' << nombre.toStdString() << '\n'
            << enfant.readAll().toStdString();
        ++m_compte.departs;
        ++m_compte.mots;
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
    Compte m_compte;
};

TEST(SonEndurance, MotsCoupesAuHasardSansPlantageNiFuite) {
    ServeurSon serveur;
    const QString erreur = serveur.Demarre();
    if (!erreur.isEmpty())
        GTEST_SKIP() << "Test sauté, pas de serveur de son : " << erreur.toStdString();
    QTemporaryDir dossier;
    // The null sink keeps real time only while it is recorded.
    if (!serveur.Enregistre(dossier.filePath("enregistrement.wav")))
        GTEST_SKIP() << "Test sauté, parec n'enregistre pas";

    const quint32 tirage = Tirage();
    std::printf("tirage %u (HV_TIRAGE=%u le rejoue)\n", tirage, tirage);
    SCOPED_TRACE("HV_TIRAGE=" + std::to_string(tirage));
    const QStringList bips = EcritBips(dossier);
    ASSERT_EQ(bips.size(), 6);

    Endurance e(tirage, bips);
    for (int tour = 0; tour < 90; ++tour) {
        if (tour % 9 == 8)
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
    std::printf("%d sons, %d entendus jusqu'au bout, %d sorties détruites en parlant, "
                "%d files vidées en parlant, %d programmes quittés en parlant\n",
                c.mots, c.entendus, c.arrets, c.vidages, c.departs);
    EXPECT_GT(c.entendus, 0);
    EXPECT_GT(c.arrets + c.vidages, 0);
}

} // namespace
