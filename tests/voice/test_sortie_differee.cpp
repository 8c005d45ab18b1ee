// The real output maps no sound library until a sound is asked for, then plays through the
// module as before (test_son_reel hears it).
#include "impression.h"
#include "voice/clips.h"
#include "voice/file_sons.h"
#include "voice/sortie_audio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The shared libraries mapped into this process whose names hold `nom`.
bool Charge(const char* nom) {
    QFile cartes("/proc/self/maps");
    if (!cartes.open(QIODevice::ReadOnly)) return false;
    return cartes.readAll().contains(nom);
}

TEST(SortieDifferee, BibliothequesDeSonChargeesAuPremierSon) {
    const char* differees[] = {"libhoravox_son", "libpulse", "libsndfile"};
    SortieAudioQt sortie;
    FileSons sons(sortie);
    EXPECT_FALSE(sortie.Occupe());
    for (const char* b : differees)
        EXPECT_FALSE(Charge(b)) << b;
    EXPECT_FALSE(sortie.ModuleCharge());

    // A queue with nothing to play leaves them unloaded.
    sons.DitSon("", false);
    sons.Tick();
    EXPECT_FALSE(sortie.ModuleCharge());

    // The first sound loads them, whether it can be heard or not (no sound server here).
    QTemporaryDir d;
    sons.DitSon(d.filePath("absent.wav"), false); // the default sound
    sons.Tick();
    EXPECT_TRUE(sortie.ModuleCharge());
    for (const char* b : differees)
        EXPECT_TRUE(Charge(b)) << b;
    EXPECT_FALSE(sortie.JoueMemoire("pas un son"));

    // A second output finds the module already there.
    SortieAudioQt autre;
    autre.JoueMemoire(*ChargeClip("01"));
    EXPECT_TRUE(autre.ModuleCharge());
}

} // namespace
