/*
 * Tests the embedded voice clips and the decoder. The catalogue test walks a hand-written list of
 * names, checks that each clip loads and decodes, and checks its rate, channels and length. A
 * second test collects every name the volume, data-allowance and budget clip builders can return
 * and loads each one. The decoding tests write WAV variants with libsndfile and feed them to
 * DecodeFichier. They also check that empty, malformed, truncated or missing input is refused by
 * both the decoder and the Qt output.
 */
#include "impression.h"
#include "voice/annonces.h"
#include "voice/clips.h"
#include "voice/decodage.h"
#include "voice/sortie_audio.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <vector>

namespace {

// The final size check ties this list to NomsClips: a clip added to the embedded set must also be
// added here, or the count differs.
TEST(Clips, ToutLeCatalogueEstEmbarque) {
    QStringList catalogue{"1E",
                          "ET1",
                          "ET11",
                          "100",
                          "1000",
                          "1000000",
                          "FRANCS",
                          "HEURE",
                          "ZHEURE",
                          "MINUTE",
                          "DEPASSE",
                          "HORLOGEBON",
                          "HORLOGEPASBON",
                          "20",
                          "30",
                          "40",
                          "50",
                          "60",
                          "80",
                          "ET1E",
                          "DE",
                          "EUROS",
                          "DEUROS",
                          "LIVRES",
                          "DOLLARS",
                          "defaut",
                          "CONNECTION_ETABLIE",
                          "CONNECTION_TERMINEE",
                          "VIRGULE",
                          "OCTET",
                          "OCTETS",
                          "KILOOCTET",
                          "KILOOCTETS",
                          "MEGAOCTET",
                          "MEGAOCTETS",
                          "GIGAOCTET",
                          "GIGAOCTETS",
                          "DU_FORFAIT_DE_DONNEES",
                          "ATTENTION_IL_RESTE",
                          "FORFAIT_DONNEES_EPUISE",
                          "PREVU_CE_MOIS",
                          "DU_BUDGET_MENSUEL",
                          "PREMIER",
                          "BUDGET_MENSUEL_DEPASSE",
                          "BUDGET_DEPASSE_LE"};
    // Two-digit names with a leading zero, "00" to "16": 17 clips, so "17" is unknown (checked
    // below).
    for (int i = 0; i <= 16; ++i)
        catalogue << QString::number(i).rightJustified(2, '0');
    // The English words: 0 to 19, the tens, then the other words and units.
    for (int i = 0; i < 100; i += i < 20 ? 1 : 10)
        catalogue << "EN_" + QString::number(i);
    for (const char* mot :
         {"HUNDRED", "THOUSAND", "MILLION", "AND", "POINT", "FRANC", "FRANCS", "CENTIME",
          "CENTIMES", "EURO", "EUROS", "CENT", "CENTS", "POUND", "POUNDS", "PENNY", "PENCE",
          "DOLLAR", "DOLLARS", "HOUR", "HOURS", "MINUTE", "MINUTES", "BYTE", "BYTES", "KILOBYTE",
          "KILOBYTES", "MEGABYTE", "MEGABYTES", "GIGABYTE", "GIGABYTES",
          // the sentences
          "DU_FORFAIT_DE_DONNEES", "CONNECTION_ETABLIE", "CONNECTION_TERMINEE", "DEPASSE",
          "HORLOGEBON", "HORLOGEPASBON", "ATTENTION_IL_RESTE", "FORFAIT_DONNEES_EPUISE",
          "PREVU_CE_MOIS", "DU_BUDGET_MENSUEL", "BUDGET_MENSUEL_DEPASSE", "BUDGET_DEPASSE_LE"})
        catalogue << QStringLiteral("EN_") + mot;
    // Each name must load, start with a RIFF header, decode, and be stereo at 22050 Hz, or 44100
    // Hz for the connection announcements.
    for (const QString& nom : catalogue) {
        const auto wav = ChargeClip(nom);
        ASSERT_TRUE(wav) << nom.toStdString();
        EXPECT_TRUE(wav->startsWith("RIFF")) << nom.toStdString();
        const auto pcm = DecodeMemoire(*wav);
        ASSERT_TRUE(pcm) << nom.toStdString();
        const QString base = nom.startsWith("EN_") ? nom.mid(3) : nom; // the English ones alike
        const bool connexion = base.startsWith("CONNECTION");
        EXPECT_EQ(pcm->frequence, connexion ? 44100 : 22050) << nom.toStdString();
        EXPECT_EQ(pcm->canaux, 2);
        const double s = pcm->DureeUs() / 1e6;
        // The length ranges are chosen in this order, so a name matching several groups gets the
        // first one. For example, "FORFAIT_DONNEES_EPUISE" falls under donnees, and
        // "BUDGET_DEPASSE_LE" under budget, since its base is not exactly "DEPASSE".
        const bool evenement = connexion || base.startsWith("HORLOGE") || base == "DEPASSE";
        const bool donnees =
            base.contains("DONNEES") || base == "ATTENTION_IL_RESTE" || base == "PREVU_CE_MOIS";
        const bool budget = base.contains("BUDGET");
        if (evenement)
            EXPECT_TRUE(s >= 1.1 && s <= 2.3) << nom.toStdString() << " " << s;
        else if (donnees) // the allowance's warnings and the estimate: phrases, not words
            EXPECT_TRUE(s >= 0.5 && s <= 3.0) << nom.toStdString() << " " << s;
        else if (budget) // the budget's: phrases too, the early one the longest
            EXPECT_TRUE(s >= 0.5 && s <= 4.0) << nom.toStdString() << " " << s;
        else
            EXPECT_TRUE(s >= 0.1 && s <= 0.72) << nom.toStdString() << " " << s;
    }
    // Equal sizes here mean no embedded clip is left out of the list above.
    EXPECT_EQ(NomsClips().size(), catalogue.size());
}

// Every clip a volume or a warning of the data allowance can name is embedded.
TEST(Clips, VolumesEtAlertesSansClipManquant) {
    // Amounts scale tenths by a unit and divide by ten. For example, 215 tenths with a unit of
    // 1'000 gives 21'500, so each size range of the volume words is reached.
    QSet<QString> noms;
    for (quint64 unite : {1ull, 1'000ull, 1'000'000ull, 1'000'000'000ull})
        for (quint64 dixiemes : {0, 10, 15, 20, 215, 715, 999, 9'999, 12'345'670})
            for (const QString& c :
                 ClipsVolume(dixiemes * unite / 10) + ClipsAlerteDonnees(80, dixiemes * unite / 10))
                noms.insert(c);
    // value(0) gives an empty name if the exhausted-allowance list is empty, and ChargeClip
    // refuses an empty name, so that case fails below.
    noms.insert(ClipsAlerteDonnees(100, 0).value(0));
    const Montant budget = Montant::Centimes(100'000);
    // Both languages, each day of a month for the one-percent budget alert, then the 80 and 100
    // percent alerts and the monthly estimate for both currency signs.
    for (Langue langue : {Langue::Francais, Langue::Anglais}) {
        for (int jour = 1; jour <= 31; ++jour)
            for (const QString& c :
                 ClipsAlerteBudget(1, Montant(), budget, QDate(2026, 1, jour), "F", langue))
                noms.insert(c);
        for (const char* unite : {"F", "€"})
            for (const QStringList& clips :
                 {ClipsAlerteBudget(80, Montant::Centimes(81'250), budget, std::nullopt, unite,
                                    langue),
                  ClipsAlerteBudget(100, budget, budget, std::nullopt, unite, langue),
                  ClipsPrevuMois(1'234, unite, langue)})
                noms += QSet<QString>(clips.begin(), clips.end());
    }
    for (const QString& nom : noms)
        EXPECT_TRUE(ChargeClip(nom)) << nom.toStdString();
    // A floor on distinct names, so that builders returning almost nothing cannot pass vacuously.
    EXPECT_GE(noms.size(), 30);
}

// Lookup ignores case; an empty name, a number outside the catalogue and a path-like name all find
// nothing.
TEST(Clips, NomsSansEgardALaCasse) {
    EXPECT_EQ(ChargeClip("et1"), ChargeClip("ET1"));
    EXPECT_EQ(ChargeClip("zHeUrE"), ChargeClip("ZHEURE"));
    EXPECT_FALSE(ChargeClip(""));
    EXPECT_FALSE(ChargeClip("17"));
    EXPECT_FALSE(ChargeClip("../sons/00"));
}

// A user's sound file in one of the many WAV variants.
QString Ecrit(const QString& chemin, int format, int canaux, int frequence, int trames) {
    // Writes `trames` frames of a repeating ramp in the given libsndfile format, and returns the
    // path so it can be passed straight to DecodeFichier.
    SF_INFO info{};
    info.format = format;
    info.channels = canaux;
    info.samplerate = frequence;
    SNDFILE* f = sf_open(chemin.toLocal8Bit().constData(), SFM_WRITE, &info);
    EXPECT_TRUE(f) << sf_strerror(nullptr);
    std::vector<short> s(size_t(trames * canaux));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = short((i * 97) % 20000 - 10000);
    sf_writef_short(f, s.data(), trames);
    sf_close(f);
    return chemin;
}

// Covers 8-bit unsigned, 24-bit, float, IMA ADPCM and four channels. The rate must be kept and the
// channels capped at 2, so the four-channel file decodes as stereo. The length may be off by 600
// frames: at 8000 Hz, 4000 frames give 500000 µs ± 75000 µs.
TEST(Decodage, FichiersDeLUtilisateur) {
    QTemporaryDir d;
    struct Cas {
        const char* nom;
        int format, canaux, frequence;
    } cas[] = {
        {"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025},
        {"s24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100},
        {"adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050},
        {"quatre.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 8000},
    };
    for (const Cas& c : cas) {
        const auto pcm =
            DecodeFichier(Ecrit(d.filePath(c.nom), c.format, c.canaux, c.frequence, 4000));
        ASSERT_TRUE(pcm) << c.nom;
        EXPECT_EQ(pcm->frequence, c.frequence) << c.nom;
        EXPECT_EQ(pcm->canaux, std::min(c.canaux, 2)) << c.nom;
        EXPECT_NEAR(pcm->DureeUs(), 4000.0 * 1e6 / c.frequence, 1e6 / c.frequence * 600) << c.nom;
    }
}

TEST(Decodage, DonneesIllisiblesRefusees) {
    QTemporaryDir d;
    const QByteArray bon = *ChargeClip("01");
    EXPECT_FALSE(DecodeMemoire(QByteArray()));
    EXPECT_FALSE(DecodeMemoire("RIFF pas un son du tout"));
    EXPECT_FALSE(DecodeMemoire(bon.left(40))); // header cut short
    // Half a clip may either be refused or decode to less; only its length is checked when it
    // decodes.
    const auto tronque = DecodeMemoire(bon.left(bon.size() / 2));
    if (tronque) {
        EXPECT_LT(tronque->DureeUs(), DecodeMemoire(bon)->DureeUs());
    }
    EXPECT_FALSE(DecodeFichier(d.filePath("absent.wav")));
    EXPECT_FALSE(DecodeFichier(d.path())); // a folder
    // A file with zero frames has a valid header but no sample, and must still be refused.
    Ecrit(d.filePath("vide.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 0);
    EXPECT_FALSE(DecodeFichier(d.filePath("vide.wav"))); // no sample

    // The real output refuses them at once, without touching the sound device.
    SortieAudioQt sortie;
    EXPECT_FALSE(sortie.JoueMemoire("pas un son"));
    EXPECT_FALSE(sortie.JoueFichier(d.filePath("vide.wav")));
    EXPECT_FALSE(sortie.Occupe());
}

} // namespace
