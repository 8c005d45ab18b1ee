// The module's player on its own, on a private sound server: sounds handed over from this
// thread while the loop's thread writes them, the sounds ahead given up, and players
// destroyed while their stream plays. test_lecteur_pulse_tsan runs it under
// ThreadSanitizer, which watches the hand-over, the stops and the destruction racing the
// stream's callbacks.
#include "ecoute.h"
#include "resources/ressources.h"
#include "voice/clips.h"
#include "voice/lecteur_son.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <random>

extern "C" LecteurSon* hv_cree_lecteur_son(std::function<void()> fin);

namespace {

struct Lecteur {
    int fins = 0;
    std::unique_ptr<LecteurSon> l{hv_cree_lecteur_son([this] { ++fins; })};
};

// Runs the event loop for `ms` milliseconds: the ends come in, the sounds are cut wherever
// they are.
void Laisse(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::msleep(1);
    } while (t.elapsed() < ms);
}

bool AttendsLesFins(const Lecteur& l, int fins, int maxMs) {
    QElapsedTimer t;
    t.start();
    while (l.fins < fins && t.elapsed() < maxMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return l.fins == fins;
}

TEST(LecteurPulse, ConfieOublieEtDetruitPendantQueLeFluxJoue) {
    int argc = 1;
    char nom[] = "test_lecteur_pulse";
    char* argv[] = {nom, nullptr};
    QCoreApplication app(argc, argv);
    InitRessources();
    ServeurSon serveur; // no server yet
    // Two words of one format, and a sound of another.
    const QByteArray sons[] = {*ChargeClip("01"), *ChargeClip("FRANCS"),
                               *ChargeClip("CONNECTION_ETABLIE")};

    // With no server the sounds are taken all the same, then given up on the loop's
    // thread, each ending once; the sounds ahead may be dropped meanwhile.
    {
        Lecteur l;
        for (const QByteArray& s : sons)
            ASSERT_TRUE(l.l->JoueMemoire(s));
        l.l->OublieSuivants();
        ASSERT_TRUE(l.l->JoueMemoire(sons[0]));
        EXPECT_TRUE(AttendsLesFins(l, 4, 30000)) << l.fins << " fins sur 4 sans serveur";
        EXPECT_EQ(l.l->EnCours(), 0);
    }

    const QString erreur = serveur.Demarre();
    if (!erreur.isEmpty())
        GTEST_SKIP() << "Test sauté, pas de serveur de son : " << erreur.toStdString();
    QTemporaryDir dossier;
    if (!serveur.Enregistre(dossier.filePath("enregistrement.wav")))
        GTEST_SKIP() << "Test sauté, parec n'enregistre pas";

    std::mt19937 alea(28);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution(a, b)(alea); };
    for (int i = 0; i < 120; ++i) {
        Lecteur l;
        const int n = entre(1, 4);
        for (int k = 0; k < n; ++k)
            ASSERT_TRUE(l.l->JoueMemoire(sons[entre(0, 2)]));
        Laisse(entre(0, 30));
        if (entre(0, 1)) l.l->OublieSuivants();
        Laisse(entre(0, 10));
        // Each sound handed over is still owed, or has ended once.
        EXPECT_EQ(l.fins + l.l->EnCours(), n);
    }

    // Heard to their end, each ends once, whatever the formats.
    Lecteur l;
    for (const QByteArray& s : sons)
        ASSERT_TRUE(l.l->JoueMemoire(s));
    EXPECT_EQ(l.l->EnCours(), 3);
    EXPECT_TRUE(AttendsLesFins(l, 3, 30000)) << l.fins << " fins sur 3";
    EXPECT_EQ(l.l->EnCours(), 0);
    EXPECT_FALSE(l.l->JoueMemoire("pas un son"));
}

} // namespace
