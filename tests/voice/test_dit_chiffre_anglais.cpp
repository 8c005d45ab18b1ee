/*
 * Checks Dit_Chiffre_Anglais, which turns a digit text and a unit code into English clip names,
 * each prefixed EN_. A table of British examples is compared after the expected words get the
 * prefix; texts that cannot be said must give an empty list; and every clip said for the examples
 * and for 0 to 999 hours must be among NomsClips.
 */
#include "voice/clips.h"
#include "voice/dit_chiffre_anglais.h"

#include <gtest/gtest.h>

namespace {

struct Exemple {
    const char* texte;
    const char* genre;
    const char* dit; // the clips without their "EN_"
};

// British usage: « and » after the hundreds and before a last group under a hundred.
const Exemple kExemples[] = {
    {"0", "HEURE", "0 HOURS"},
    {"1", "HEURE", "1 HOUR"},
    {"13", "MINUTE", "13 MINUTES"},
    {"21", "MINUTE", "20 1 MINUTES"},
    {"100", "OCTETS", "1 HUNDRED BYTES"},
    {"101", "OCTETS", "1 HUNDRED AND 1 BYTES"},
    {"110", "OCTETS", "1 HUNDRED AND 10 BYTES"},
    {"999", "OCTETS", "9 HUNDRED AND 90 9 BYTES"},
    {"1 000", "OCTETS", "1 THOUSAND BYTES"},
    {"1 001", "OCTETS", "1 THOUSAND AND 1 BYTES"},
    {"1 100", "OCTETS", "1 THOUSAND 1 HUNDRED BYTES"},
    {"2 005", "OCTETS", "2 THOUSAND AND 5 BYTES"},
    {"100 000", "OCTETS", "1 HUNDRED THOUSAND BYTES"},
    {"1 000 000", "OCTETS", "1 MILLION BYTES"},
    {"1 000 001", "OCTETS", "1 MILLION AND 1 BYTES"},
    {"1 200 000", "OCTETS", "1 MILLION 2 HUNDRED THOUSAND BYTES"},
    {"1 005 000", "OCTETS", "1 MILLION 5 THOUSAND BYTES"},
    {"999 999 999", "OCTETS",
     "9 HUNDRED AND 90 9 MILLION 9 HUNDRED AND 90 9 THOUSAND 9 HUNDRED AND 90 9 BYTES"},
    {"000012", "MINUTE", "12 MINUTES"},
    // Money: the hundredths in the small unit, singular for one of either.
    {"12,50", "LIVRES", "12 POUNDS AND 50 PENCE"},
    {"12.5", "LIVRES", "12 POUNDS AND 50 PENCE"},
    {"1,01", "LIVRES", "1 POUND AND 1 PENNY"},
    {"0,05", "DOLLARS", "5 CENTS"},
    {"0,01", "EUROS", "1 CENT"},
    {"0,00", "FRANCS", "0 FRANCS"},
    {"1", "FRANCS", "1 FRANC"},
    {"2,10", "FRANCS", "2 FRANCS AND 10 CENTIMES"},
    {"1 000 000", "DEUROS", "1 MILLION EUROS"},
    {"121,00", "EUROS", "1 HUNDRED AND 20 1 EUROS"},
    // Other units: decimals digit by digit after « point ».
    {"1,25", "GIGAOCTETS", "1 POINT 2 5 GIGABYTES"},
    {"1,0", "GIGAOCTET", "1 GIGABYTE"},
    {"1,2", "MEGAOCTET", "1 POINT 2 MEGABYTES"},
    {"3", "KILOOCTETS", "3 KILOBYTES"},
    {"1", "VIRGULE", "1 POINT"},
};

// Example: "12 POUNDS" becomes "EN_12 EN_POUNDS", joined with single spaces like the result it is
// compared with.
QString Dit(const char* dit) {
    QStringList clips;
    for (const QString& mot : QString(dit).split(' ', Qt::SkipEmptyParts))
        clips << "EN_" + mot;
    return clips.join(' ');
}

TEST(DitChiffreAnglais, SaysNumbersAndUnitsAsABritishSpeakerDoes) {
    for (const Exemple& e : kExemples)
        EXPECT_EQ(Dit_Chiffre_Anglais(e.texte, e.genre).join(' '), Dit(e.dit))
            << e.texte << " " << e.genre;
}

TEST(DitChiffreAnglais, WhatCannotBeSaidGivesNothing) {
    // A billion, letters, two commas, a minus sign and a third decimal other than zero give
    // nothing; an unknown unit does too.
    for (const char* texte : {"12a", "1 000 000 000", "1,2,3", "-5", "12,505"})
        EXPECT_TRUE(Dit_Chiffre_Anglais(texte, "EUROS").isEmpty()) << texte;
    EXPECT_TRUE(Dit_Chiffre_Anglais("12", "PARSECS").isEmpty());
    // Unlike 12,505, "12,500" is accepted and said as 12,50.
    EXPECT_EQ(Dit_Chiffre_Anglais("12,500", "EUROS").join(' '), Dit("12 EUROS AND 50 CENTS"));
}

// Every clip the speaker can name is a word the clip maker makes.
TEST(DitChiffreAnglais, EveryWordItSaysIsABuiltInClip) {
    // A set, so each clip is checked once however often it is said.
    QSet<QString> dits;
    for (const Exemple& e : kExemples)
        for (const QString& clip : Dit_Chiffre_Anglais(e.texte, e.genre))
            dits.insert(clip);
    // Every value below a thousand, with HOUR and HOURS, reaches all the number words the speller
    // can build.
    for (int v = 0; v < 1000; ++v)
        for (const QString& clip : Dit_Chiffre_Anglais(QString::number(v), "HEURE"))
            dits.insert(clip);
    const QStringList noms = NomsClips();
    for (const QString& clip : dits)
        EXPECT_TRUE(noms.contains(clip)) << clip.toStdString();
}

} // namespace
