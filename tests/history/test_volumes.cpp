// The side file of volumes: its format, its entries kept in step with the records through
// appends, waiting records and deletions, and a listing that shows blank volumes, never
// wrong ones, whatever state the side file is in.
#include "fixtures.h"

#include "history/modele_connexions.h"
#include "history/suppression.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds test record i from a date i days after 1 March 2001, a start of 09:(i mod 60), and two
// further values that grow with i, so each i gives different bytes.
HistoriqueConnexion Rec(int i) {
    return HistoriqueDe(QDateTime(QDate(2001, 3, 1).addDays(i), QTime(9, i % 60)), 60 + i,
                        MontantDe(0.5 * i));
}

// Gives the raw bytes of a record, as they appear in the history file.
QByteArray OctetsDe(const HistoriqueConnexion& h) {
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

// Appends bytes directly, outside Historique. This stands for another program writing, or for a
// stop between a record and its entry. The ASSERTs return only from this helper.
void Ajoute(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_EQ(f.write(octets), octets.size());
}

// One bit of byte `i` of a file changed.
void Inverse(const QString& chemin, qint64 i) {
    QByteArray o = Contenu(chemin);
    ASSERT_LT(i, o.size());
    o[i] = char(o[i] ^ 1);
    Remplace(chemin, o);
}

// Volumes for record i, different for each i. The received value stays above 2^40 even at i = 0,
// so it needs more than 32 bits to read back.
Volumes V(int i) {
    return {quint64(1000003) * quint64(i) + (quint64(1) << 40), quint64(7919 * i)};
}

// --- the format ------------------------------------------------------------------------

TEST(FormatVolumes, EntryReadsBackAndEveryDamagedBitIsRefused) {
    // Covers an entry with volumes, an entry without volumes, and an entry whose fingerprint is 0
    // and whose received value has every bit set.
    const EntreeVolumes cas[] = {{EmpreinteDe(Rec(1)), V(1)},
                                 {EmpreinteDe(Rec(2)), std::nullopt},
                                 {0, Volumes{~quint64(0), 0}}};
    for (const EntreeVolumes& e : cas) {
        char o[32];
        EcritEntree(o, e);
        const std::optional<EntreeVolumes> lue = LitEntree(o);
        ASSERT_TRUE(lue);
        EXPECT_EQ(lue->Empreinte, e.Empreinte);
        EXPECT_EQ(lue->V, e.V);
        // Every one of the 256 single-bit changes must be refused, so the check covers all 32
        // bytes of an entry, including the flag and reserved bytes.
        for (int bit = 0; bit < 32 * 8; ++bit) {
            char abime[32];
            std::memcpy(abime, o, 32);
            abime[bit / 8] = char(abime[bit / 8] ^ (1 << bit % 8));
            EXPECT_FALSE(LitEntree(abime)) << "bit " << bit;
        }
    }
}

// Changing any one of the 72 bytes must change the fingerprint, so no field is left out of it.
TEST(FormatVolumes, FingerprintTellsRecordsApart) {
    // Records a byte apart, in every field.
    const HistoriqueConnexion h = Rec(3);
    for (int i = 0; i < 72; ++i) {
        HistoriqueConnexion autre = h;
        reinterpret_cast<char*>(&autre)[i] ^= 1;
        EXPECT_NE(EmpreinteDe(autre), EmpreinteDe(h)) << "byte " << i;
    }
}

// A valid header is 16 bytes: an 8-byte signature, then a version at byte 8 and an entry size at
// byte 12. A later version reads as Autre. Version 0, another signature, another entry size, or
// fewer than 16 bytes all read as damaged.
TEST(FormatVolumes, Header) {
    char bon[16];
    EcritEntete(bon);
    EXPECT_EQ(QByteArray(bon, 8), "HVVOLUME");
    const struct {
        const char* nom;
        int octet;
        char valeur;
        qint64 taille;
        EnteteVolumes attendu;
    } cas[] = {
        {"valide", 0, 'H', 16, EnteteVolumes::Valide},
        {"autre signature", 0, 'X', 16, EnteteVolumes::Abimee},
        {"version suivante", 8, 2, 16, EnteteVolumes::Autre},
        {"version zéro", 8, 0, 16, EnteteVolumes::Abimee},
        {"autre taille d'entrée", 12, 40, 16, EnteteVolumes::Abimee},
        {"trop court", 0, 'H', 15, EnteteVolumes::Abimee},
    };
    for (const auto& c : cas) {
        char o[16];
        std::memcpy(o, bon, 16);
        o[c.octet] = c.valeur;
        EXPECT_EQ(LitEntete(o, c.taille), c.attendu) << c.nom;
    }
}

// A side file's bytes are this program's file format: the same entries give the same bytes
// in every version that writes version 1.
TEST(FormatVolumes, BytesOfASideFile) {
    // Two entries, one with volumes and one without, written to a whole side file and compared
    // with fixed bytes.
    const QByteArray octets =
        OctetsVolumes({{0x0123456789abcdefULL, Volumes{1'000'000, 2}}, {42, std::nullopt}});
    const QByteArray attendu = QByteArray::fromHex("4856564f4c554d45"
                                                   "01000000"
                                                   "20000000" // header
                                                   "efcdab8967452301"
                                                   "40420f0000000000"
                                                   "0200000000000000" // fingerprint, received, sent
                                                   "01000000"
                                                   "6c930184" // flags, check
                                                   "2a00000000000000"
                                                   "0000000000000000"
                                                   "0000000000000000"
                                                   "00000000"
                                                   "d778cadd");
    // The bytes are compared as hex strings, so a failure prints readable bytes.
    EXPECT_EQ(octets.toHex().toStdString(), attendu.toHex().toStdString());
}

// Whatever the bytes, what they say: the entries written read back, and damage costs only
// what it touches.
TEST(FormatVolumes, WholeFileReadsBack) {
    const std::vector<EntreeVolumes> entrees = {
        {EmpreinteDe(Rec(1)), V(1)},
        {EmpreinteDe(Rec(2)), std::nullopt},
        {EmpreinteDe(Rec(3)), Volumes{~quint64(0), ~quint64(0)}},
        {EmpreinteDe(Rec(4)), Volumes{}}};
    const QByteArray bon = OctetsVolumes(entrees);
    // toutes is the expected reading of bon. sans(i) blanks only entry i and keeps the later
    // entries at their own positions.
    std::vector<std::optional<EntreeVolumes>> toutes(entrees.begin(), entrees.end());
    auto sans = [&](size_t i) {
        auto r = toutes;
        r[i].reset();
        return r;
    };
    auto change = [&](qint64 i, char valeur) {
        QByteArray o = bon;
        o[i] = valeur;
        return o;
    };
    // Trailing bytes and a cut last entry cost nothing or that entry alone. A damaged signature
    // still yields the entries but flags the header. A later version yields no entries. A damaged
    // entry or a set reserved byte blanks only its own entry: header plus 25 lands in entry 0, and
    // header plus one entry plus 9 lands in entry 1.
    const struct {
        const char* nom;
        QByteArray octets;
        EnteteVolumes entete;
        std::vector<std::optional<EntreeVolumes>> entrees;
    } cas[] = {
        {"sans entrées", OctetsVolumes({}), EnteteVolumes::Valide, {}},
        {"entrées", bon, EnteteVolumes::Valide, toutes},
        {"octets épars après la dernière", bon + "abc", EnteteVolumes::Valide, toutes},
        {"dernière entrée coupée",
         bon.left(bon.size() - 1),
         EnteteVolumes::Valide,
         {toutes.begin(), toutes.end() - 1}},
        {"signature abîmée", change(0, 'X'), EnteteVolumes::Abimee, toutes},
        {"version suivante", change(8, 2), EnteteVolumes::Autre, {}},
        {"entrée abîmée", change(kTailleEnteteVolumes + kTailleEntreeVolumes + 9, 1),
         EnteteVolumes::Valide, sans(1)},
        {"octet réservé mis", change(kTailleEnteteVolumes + 25, 1), EnteteVolumes::Valide, sans(0)},
        {"plus court que l'en-tête", bon.left(10), EnteteVolumes::Abimee, {}},
        {"rien", QByteArray(), EnteteVolumes::Abimee, {}},
    };
    for (const auto& c : cas) {
        const ContenuVolumes lu = LitOctetsVolumes(c.octets);
        EXPECT_EQ(lu.Entete, c.entete) << c.nom;
        EXPECT_EQ(lu.Entrees, c.entrees) << c.nom;
    }
}

// --- the alignment ---------------------------------------------------------------------

TEST(AligneVolumes, TakesEachEntryOnceInOrder) {
    // Builds entries by fingerprint, where -1 stands for an entry that does not read.
    auto entrees = [](std::initializer_list<int> e) {
        std::vector<std::optional<EntreeVolumes>> r;
        for (int x : e)
            r.push_back(x < 0 ? std::nullopt : std::optional<EntreeVolumes>({quint64(x), {}}));
        return r;
    };
    // For each record, the result is the index of the entry it takes, or -1. Matching only moves
    // forward, so entries of records removed elsewhere are skipped. In "jamais en arrière", record
    // 3 takes index 1, and record 1 would need index 0, behind it, so it gets -1. For twins, the
    // places choose: with places 1 and 2 the first 7 is skipped, and with places 0 and 2 it is
    // taken.
    const struct {
        const char* nom;
        std::vector<quint64> empreintes;
        std::vector<qint64> places;
        std::vector<std::optional<EntreeVolumes>> entrees;
        std::vector<qint64> attendu;
    } cas[] = {
        {"en phase", {1, 2, 3}, {0, 1, 2}, entrees({1, 2, 3}), {0, 1, 2}},
        {"enregistrements retirés ailleurs",
         {1, 3, 5},
         {0, 1, 2},
         entrees({1, 2, 3, 4, 5}),
         {0, 2, 4}},
        {"enregistrements ajoutés sans entrée",
         {1, 2, 3, 4},
         {0, 1, 2, 3},
         entrees({1, 2}),
         {0, 1, -1, -1}},
        {"entrée d'un enregistrement jamais écrit", {1, 3}, {0, 1}, entrees({1, 2, 3}), {0, 2}},
        {"entrée illisible", {1, 2, 3}, {0, 1, 2}, entrees({1, -1, 3}), {0, -1, 2}},
        {"jamais en arrière", {3, 1}, {0, 1}, entrees({1, 3}), {1, -1}},
        // Twin records: the deletion's places say which one went.
        {"jumeaux, le premier retiré", {7, 8}, {1, 2}, entrees({7, 7, 8}), {1, 2}},
        {"jumeaux, le second retiré", {7, 8}, {0, 2}, entrees({7, 7, 8}), {0, 2}},
        {"sans entrées", {1, 2}, {0, 1}, {}, {-1, -1}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(AligneVolumes(c.empreintes, c.places, c.entrees), c.attendu) << c.nom;
}

// A rewrite keeps each record's volumes and puts the known ones with their records, by
// number while the record is still there, else by fingerprint.
TEST(AligneVolumes, KnownVolumesFindTheirRecord) {
    // Each known volume is given as a number, a fingerprint and volumes. It goes to the record at
    // that 1-based number when the fingerprints agree, and otherwise to the last record with that
    // fingerprint that has no volumes yet. In "jumeaux, le dernier déjà servi", b takes record 2
    // by number, and c then falls back by fingerprint to record 1. A fingerprint that no record
    // has is dropped.
    const Volumes a{1, 1}, b{2, 2}, c{3, 3};
    using E = std::vector<EntreeVolumes>;
    const std::vector<std::optional<EntreeVolumes>> anciennes = {EntreeVolumes{1, a},
                                                                 EntreeVolumes{2, std::nullopt}};
    const struct {
        const char* nom;
        std::vector<quint64> empreintes;
        std::vector<VolumesConnus> connus;
        E attendu;
    } cas[] = {
        {"à son numéro", {1, 2, 3}, {{3, 3, c}}, E{{1, a}, {2, {}}, {3, c}}},
        {"remplace ce que l'entrée disait", {1, 2}, {{1, 1, b}}, E{{1, b}, {2, {}}}},
        {"numéro passé : par l'empreinte",
         {9, 1, 2, 3},
         {{3, 3, c}},
         E{{9, {}}, {1, a}, {2, {}}, {3, c}}},
        // Twins: the last of the fingerprint that has none.
        {"jumeaux", {3, 1, 3}, {{7, 3, c}}, E{{3, {}}, {1, a}, {3, c}}},
        {"jumeaux, le dernier déjà servi", {3, 3}, {{2, 3, b}, {9, 3, c}}, E{{3, c}, {3, b}}},
        {"enregistrement disparu", {1, 2}, {{3, 3, c}}, E{{1, a}, {2, {}}}},
    };
    for (const auto& k : cas)
        EXPECT_EQ(
            EntreesAlignees(k.empreintes, PlacesEnPhase(k.empreintes.size()), anciennes, k.connus),
            k.attendu)
            << k.nom;
}

// --- writing with the records ----------------------------------------------------------

class EcritureVolumes : public ::testing::Test {
  protected:
    QString d() const { return tmp.path(); }
    QString Dat() const { return tmp.path() + "/Horavox.dat"; }
    QString Vol() const { return tmp.path() + "/Horavox.vol"; }
    QTemporaryDir tmp;
};

// Without any volumes no side file appears, and the listing shows one blank for each record. The
// first record with volumes creates the file with blank entries for the records before it.
// Volumes{0, 0} is kept as counted, not as blank.
TEST_F(EcritureVolumes, RecordsWithoutVolumesMakeNoSideFileAndTheRecordsStayAsTheyWere) {
    Historique h(d());
    ASSERT_TRUE(h.Ecris(Rec(1)));
    ASSERT_TRUE(h.Ecris(Rec(2), std::nullopt));
    EXPECT_FALSE(QFileInfo::exists(Vol()));
    EXPECT_EQ(VolumesListes(d()), ListeVolumes(2));

    ASSERT_TRUE(h.Ecris(Rec(3), V(3)));
    ASSERT_TRUE(h.Ecris(Rec(4)));
    ASSERT_TRUE(h.Ecris(Rec(5), Volumes{0, 0})); // counted, nothing went through
    EXPECT_EQ(Contenu(Dat()), OctetsDe(Rec(1)) + OctetsDe(Rec(2)) + OctetsDe(Rec(3)) +
                                  OctetsDe(Rec(4)) + OctetsDe(Rec(5)));
    const ListeVolumes attendu = {std::nullopt, std::nullopt, V(3), std::nullopt, Volumes{}};
    EXPECT_EQ(Contenu(Vol()), CoteDe(Contenu(Dat()), attendu));
    EXPECT_EQ(VolumesListes(d()), attendu);
    EXPECT_TRUE(h.ErreurVolumes().isEmpty());
}

TEST_F(EcritureVolumes, ListingTotalsAndKeepsVolumesWithTheirRows) {
    Historique h(d());
    // Records 3 and 6 get no volumes.
    for (int i = 1; i <= 6; ++i)
        ASSERT_TRUE(h.Ecris(Rec(i), i % 3 ? std::optional(V(i)) : std::nullopt));
    // A period that leaves out the first and the last record.
    TableConnexions t = ListeConnexions(d(), QDate(2001, 3, 3), QDate(2001, 3, 6));
    // Rec(i) falls i days after 1 March, so the period from 3 to 6 March covers records 2 to 5.
    // The total adds only the three known volumes, and a blank is not counted as zero.
    ASSERT_EQ(t.Taille(), 4);
    EXPECT_EQ(t.VolumesDe(0), V(2));
    EXPECT_EQ(t.VolumesDe(1), std::nullopt);
    EXPECT_EQ(t.VolumesDe(t.Ligne(2)), V(4));
    EXPECT_EQ(t.TotalVolumes, (Volumes{V(2).Recus + V(4).Recus + V(5).Recus,
                                       V(2).Envoyes + V(4).Envoyes + V(5).Envoyes}));

    // Rows taken out of the model: the volumes follow the rows that stay.
    ModeleConnexions m;
    m.Remplit(std::move(t));
    m.sort(kColDebut, Qt::DescendingOrder); // shown 5, 4, 3, 2
    // Removes the shown rows 1 and 3, which are records 4 and 2, and leaves records 5 and 3.
    m.Retire({false, true, false, true});
    ASSERT_EQ(m.Lignes(), 2);
    EXPECT_EQ(m.Table().VolumesDe(m.Ligne(0)), V(5));
    EXPECT_EQ(m.Table().VolumesDe(m.Ligne(1)), std::nullopt);
}

// Each way the side file can be found, as the listing shows it, then once the next record
// has been written.
TEST_F(EcritureVolumes, DamagedOrOutOfStepSideFileShowsBlankThenIsRepaired) {
    // _ is a short name for blank volumes in the cases below.
    const std::optional<Volumes> _ = std::nullopt;
    enum Cote {
        Neuf,   // the side file as if nothing had happened to it, but what was lost
        Juste,  // in step; an entry that does not read stays as it is, read blank
        Laisse, // not touched
    };
    const struct {
        const char* nom;
        std::function<void(const QString& dat, const QString& vol)> abime;
        ListeVolumes avant, apres; // before and after the next record
        Cote cote;
    } cas[] = {
        {"en phase",
         [](auto&, auto&) {},
         {V(1), V(2), V(3), V(4), V(5), V(6)},
         {V(1), V(2), V(3), V(4), V(5), V(6), V(7)},
         Neuf},
        {"sans fichier",
         [](auto&, const QString& vol) { QFile::remove(vol); },
         {_, _, _, _, _, _},
         {_, _, _, _, _, _, V(7)},
         Neuf},
        {"plus court",
         [](auto&, const QString& vol) { QFile(vol).resize(16 + 3 * 32 + 20); },
         {V(1), V(2), V(3), _, _, _},
         {V(1), V(2), V(3), _, _, _, V(7)},
         Neuf},
        {"octets en trop",
         [](auto&, const QString& vol) { Ajoute(vol, "XXXXX"); },
         {V(1), V(2), V(3), V(4), V(5), V(6)},
         {V(1), V(2), V(3), V(4), V(5), V(6), V(7)},
         Neuf},
        {"entrée abîmée",
         [](auto&, const QString& vol) { Inverse(vol, 16 + 32 + 9); },
         {V(1), _, V(3), V(4), V(5), V(6)},
         {V(1), _, V(3), V(4), V(5), V(6), V(7)},
         Juste},
        {"enregistrement modifié",
         [](const QString& dat, auto&) { Inverse(dat, 2 * 72 + 70); },
         {V(1), V(2), _, V(4), V(5), V(6)},
         {V(1), V(2), _, V(4), V(5), V(6), V(7)},
         Juste},
        {"entête abîmée",
         [](auto&, const QString& vol) { Inverse(vol, 0); },
         {_, _, _, _, _, _},
         {V(1), V(2), V(3), V(4), V(5), V(6), V(7)},
         Neuf},
        {"historique en avance",
         [](const QString& dat, auto&) { Ajoute(dat, OctetsDe(Rec(8))); },
         {V(1), V(2), V(3), V(4), V(5), V(6), _},
         {V(1), V(2), V(3), V(4), V(5), V(6), _, V(7)},
         Neuf},
        {"version suivante",
         [](auto&, const QString& vol) {
             QByteArray o = Contenu(vol);
             o[8] = 2;
             Remplace(vol, o);
         },
         {_, _, _, _, _, _},
         {_, _, _, _, _, _, _},
         Laisse},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir dir;
        const QString dat = dir.path() + "/Horavox.dat", vol = dir.path() + "/Horavox.vol";
        {
            Historique h(dir.path());
            for (int i = 1; i <= 6; ++i)
                ASSERT_TRUE(h.Ecris(Rec(i), V(i)));
        }
        c.abime(dat, vol);
        const QByteArray datAvant = Contenu(dat), volAvant = Contenu(vol);
        EXPECT_EQ(VolumesListes(dir.path()), c.avant);

        Historique h(dir.path());
        ASSERT_TRUE(h.Ecris(Rec(7), V(7)));
        // Only whole records are kept before the new record. Every case here leaves whole records,
        // but the check would also cover a cut one.
        EXPECT_EQ(Contenu(dat), datAvant.left(datAvant.size() / 72 * 72) + OctetsDe(Rec(7)));
        EXPECT_EQ(VolumesListes(dir.path()), c.apres);
        if (c.cote == Neuf) {
            EXPECT_EQ(Contenu(vol), CoteDe(Contenu(dat), c.apres));
        }
        if (c.cote == Juste) {
            EXPECT_EQ(Contenu(vol).size(), 16 + 32 * qsizetype(c.apres.size()));
        }
        if (c.cote != Laisse) {
            EXPECT_TRUE(h.ErreurVolumes().isEmpty()) << h.ErreurVolumes().toStdString();
        } else {
            EXPECT_EQ(Contenu(vol), volAvant); // a later version's file is left to it
            EXPECT_TRUE(h.ErreurVolumes().contains("autre version"))
                << h.ErreurVolumes().toStdString();
        }
    }
}

// The listing may blank a row but must never show another record's volumes. After the next write
// every row is right again, and Rec(7) was written without volumes.
TEST_F(EcritureVolumes, RecordsDeletedByAnotherProgramAreRealignedByTheNextWrite) {
    {
        Historique h(d());
        for (int i = 1; i <= 6; ++i)
            ASSERT_TRUE(h.Ecris(Rec(i), V(i)));
    }
    // The history rewritten without records 2 and 4, the side file left behind.
    const QByteArray dat = Contenu(Dat());
    Remplace(Dat(), Enregistrement(dat, 1) + Enregistrement(dat, 3) + Enregistrement(dat, 5) +
                        Enregistrement(dat, 6));
    const ListeVolumes vus = VolumesListes(d());
    const ListeVolumes justes = {V(1), V(3), V(5), V(6)};
    ASSERT_EQ(vus.size(), 4u);
    for (size_t i = 0; i < vus.size(); ++i)
        EXPECT_TRUE(!vus[i] || vus[i] == justes[i]) << "row " << i; // blank, never wrong
    EXPECT_EQ(vus[0], V(1));

    Historique h(d());
    ASSERT_TRUE(h.Ecris(Rec(7)));
    EXPECT_EQ(VolumesListes(d()), (ListeVolumes{V(1), V(3), V(5), V(6), std::nullopt}));
}

TEST_F(EcritureVolumes, SideFileThatCannotBeWrittenKeepsTheVolumesForTheNextRecord) {
    Historique h(d());
    ASSERT_TRUE(h.Ecris(Rec(1), V(1)));
    ASSERT_TRUE(QFile::remove(Vol()));
    // With a folder in place of the side file, the record is still written and does not wait. Its
    // volumes are held for later, and the error names the side file. Record 1's entry went with
    // the removed file, so it stays blank after the repair.
    ASSERT_TRUE(QDir().mkpath(Vol()));  // a folder in its place
    EXPECT_TRUE(h.Ecris(Rec(2), V(2))); // the record is written all the same
    EXPECT_EQ(Contenu(Dat()).size(), 2 * 72);
    EXPECT_EQ(h.EnAttente(), 0);
    EXPECT_EQ(h.VolumesEnSuspens(), 1);
    EXPECT_TRUE(h.ErreurVolumes().contains("Horavox.vol")) << h.ErreurVolumes().toStdString();
    EXPECT_EQ(VolumesListes(d()), ListeVolumes(2));

    ASSERT_TRUE(QDir(Vol()).removeRecursively());
    EXPECT_TRUE(h.Ecris(Rec(3), V(3)));
    EXPECT_EQ(h.VolumesEnSuspens(), 0);
    EXPECT_EQ(VolumesListes(d()), (ListeVolumes{std::nullopt, V(2), V(3)}));
}

// Only the last record can be given volumes after the fact. A second call on that record succeeds
// but keeps the volumes it already has.
TEST_F(EcritureVolumes, VolumesOfTheLastRecordCanBeGivenAfterAStop) {
    Historique h(d());
    ASSERT_TRUE(h.Ecris(Rec(1), V(1)));
    Ajoute(Dat(), OctetsDe(Rec(2)));               // stopped before its entry
    EXPECT_FALSE(h.CompleteVolumes(Rec(1), V(9))); // not the last record
    EXPECT_TRUE(h.CompleteVolumes(Rec(2), V(2)));
    EXPECT_TRUE(h.CompleteVolumes(Rec(2), V(9))); // it has its volumes: they stay
    EXPECT_EQ(VolumesListes(d()), (ListeVolumes{V(1), V(2)}));
    EXPECT_EQ(Contenu(Vol()), CoteDe(Contenu(Dat()), {V(1), V(2)}));
}

TEST_F(EcritureVolumes, WaitingRecordsKeepTheirVolumesAcrossARestart) {
    const QString bloque = tmp.path() + "/bloque", etat = tmp.path() + "/etat";
    // A regular file stands where a folder is needed, so the history cannot be created. Each
    // record waits in etat, with its volumes in a separate waiting file, and Ecris returns false.
    Remplace(bloque, "pas un dossier"); // nothing can be written below it
    ASSERT_TRUE(QDir().mkpath(etat));
    const QString dossier = bloque + "/Horavox";
    {
        Historique h(dossier);
        h.GardeAttente(etat);
        EXPECT_FALSE(h.Ecris(Rec(1), V(1)));
        h.Ecris(Rec(2));
        h.Ecris(Rec(3), V(3));
        EXPECT_EQ(h.EnAttente(), 3);
        EXPECT_TRUE(h.Attente().Sure());
        EXPECT_TRUE(QFileInfo::exists(etat + "/Horavox.attente.vol"));
    }
    ASSERT_TRUE(QFile::remove(bloque));
    // Once the path is free, the waiting records are written in order with their own volumes, and
    // both waiting files are removed.
    Historique h(dossier);
    h.GardeAttente(etat);
    EXPECT_EQ(h.EnAttente(), 0);
    EXPECT_EQ(VolumesListes(dossier), (ListeVolumes{V(1), std::nullopt, V(3)}));
    EXPECT_FALSE(QFileInfo::exists(etat + "/Horavox.attente"));
    EXPECT_FALSE(QFileInfo::exists(etat + "/Horavox.attente.vol"));
}

TEST_F(EcritureVolumes, WaitingRecordsWithDamagedVolumesAreWrittenBlank) {
    const QString etat = tmp.path() + "/etat";
    ASSERT_TRUE(QDir().mkpath(etat));
    const QByteArray attente = OctetsDe(Rec(1)) + OctetsDe(Rec(2));
    Remplace(etat + "/Horavox.attente", attente);
    QByteArray vol = CoteDe(attente, {V(1), V(2)});
    // Damaging record 2's waiting entry costs only its volumes: the record is still written, with
    // blank volumes.
    vol[16 + 32 + 8] = char(vol[16 + 32 + 8] ^ 4); // record 2's entry damaged
    Remplace(etat + "/Horavox.attente.vol", vol);

    Historique h(d());
    h.GardeAttente(etat);
    EXPECT_EQ(h.EnAttente(), 0);
    EXPECT_EQ(Contenu(Dat()), attente);
    EXPECT_EQ(VolumesListes(d()), (ListeVolumes{V(1), std::nullopt}));
}

// A stop while waiting records were being written leaves those already written at the
// history's end and still in the waiting file: the next start writes each once, in order,
// with its volumes even where the stop came before its entry. A run at the end that does not
// begin with the first waiting record is no such leftover: every waiting record is written.
TEST_F(EcritureVolumes, WaitingRecordsAlreadyAtTheEndAreNotWrittenTwice) {
    const QString etat = tmp.path() + "/etat";
    const QByteArray attente = OctetsDe(Rec(2)) + OctetsDe(Rec(3));
    const QByteArray tous = OctetsDe(Rec(1)) + attente;
    const ListeVolumes leurs = {V(1), V(2), V(3)};
    struct Cas {
        const char* quoi;
        std::function<void(Historique&)> laisse; // what the stop left after record 1
        QByteArray dat;
        ListeVolumes volumes;
    };
    const std::vector<Cas> cas = {
        {"none written", [](Historique&) {}, tous, leurs},
        {"the first without its entry", [&](Historique&) { Ajoute(Dat(), OctetsDe(Rec(2))); }, tous,
         leurs},
        {"the first with its entry", [](Historique& h) { h.Ecris(Rec(2), V(2)); }, tous, leurs},
        {"both, the second without its entry",
         [&](Historique& h) {
             h.Ecris(Rec(2), V(2));
             Ajoute(Dat(), OctetsDe(Rec(3)));
         },
         tous, leurs},
        {"both with their entries",
         [](Historique& h) {
             h.Ecris(Rec(2), V(2));
             h.Ecris(Rec(3), V(3));
         },
         tous, leurs},
        {"the second alone",
         [&](Historique&) { Ajoute(Dat(), OctetsDe(Rec(3))); },
         OctetsDe(Rec(1)) + OctetsDe(Rec(3)) + attente,
         {V(1), std::nullopt, V(2), V(3)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QFile::remove(Dat());
        QFile::remove(Vol());
        QDir(etat).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(etat));
        {
            Historique h(d());
            ASSERT_TRUE(h.Ecris(Rec(1), V(1)));
            c.laisse(h);
        }
        Remplace(etat + "/Horavox.attente", attente);
        Remplace(etat + "/Horavox.attente.vol", CoteDe(attente, {V(2), V(3)}));

        Historique h(d());
        h.GardeAttente(etat);
        EXPECT_EQ(h.EnAttente(), 0);
        EXPECT_EQ(Contenu(Dat()), c.dat);
        EXPECT_EQ(VolumesListes(d()), c.volumes);
        EXPECT_TRUE(h.VolumesSurs());
        EXPECT_FALSE(QFileInfo::exists(etat + "/Horavox.attente"));
        EXPECT_FALSE(QFileInfo::exists(etat + "/Horavox.attente.vol"));
    }
}

// --- deleting ---------------------------------------------------------------------------

std::vector<LigneASupprimer> Ligne(const HistoriqueConnexion& h) {
    const ChampsHistorique c = LitChamps(h);
    return {{c.DateConnexion, c.HeureDebut, true}};
}

TEST_F(EcritureVolumes, DeletionDropsExactlyTheEntriesOfTheDeletedRecords) {
    // Records 2 and 3 are the same bytes with other volumes: the deletion takes record 2
    // (the first that matches) and its entry, and record 3 keeps its own.
    Historique h(d());
    ASSERT_TRUE(h.Ecris(Rec(1), V(1)));
    ASSERT_TRUE(h.Ecris(Rec(2), V(2)));
    ASSERT_TRUE(h.Ecris(Rec(2), V(3)));
    ASSERT_TRUE(h.Ecris(Rec(4)));
    ASSERT_TRUE(h.Ecris(Rec(5), V(5)));
    std::vector<LigneASupprimer> lignes = Ligne(Rec(2));
    lignes.push_back(Ligne(Rec(5))[0]);
    const Suppression s = SupprimeHistorique(d(), lignes);
    ASSERT_TRUE(s.Ok) << s.Erreur.toStdString();
    ASSERT_EQ(s.Supprimes, 2);
    EXPECT_TRUE(s.ErreurVolumes.isEmpty());
    EXPECT_EQ(Contenu(Dat()), OctetsDe(Rec(1)) + OctetsDe(Rec(2)) + OctetsDe(Rec(4)));
    // The first Rec(2), with V(2), and Rec(5) are gone. The second Rec(2) keeps V(3), and Rec(4)
    // stays blank.
    const ListeVolumes attendu = {V(1), V(3), std::nullopt};
    EXPECT_EQ(Contenu(Vol()), CoteDe(Contenu(Dat()), attendu));
    EXPECT_EQ(VolumesListes(d()), attendu);
}

TEST_F(EcritureVolumes, DeletionPutsAnOutOfStepSideFileBackInStep) {
    {
        Historique h(d());
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(h.Ecris(Rec(i), V(i)));
    }
    // Two records appended by a program that knows no volumes.
    Ajoute(Dat(), OctetsDe(Rec(4)) + OctetsDe(Rec(5)));
    // The deletion rewrites the side file in step with the history, giving blank entries to the
    // two records appended without volumes.
    const Suppression s = SupprimeHistorique(d(), Ligne(Rec(2)));
    ASSERT_TRUE(s.Ok);
    const ListeVolumes attendu = {V(1), V(3), std::nullopt, std::nullopt};
    EXPECT_EQ(Contenu(Vol()), CoteDe(Contenu(Dat()), attendu));
}

TEST_F(EcritureVolumes, DeletionWithoutSideFileMakesNone) {
    Historique h(d());
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(h.Ecris(Rec(i)));
    // A deletion without a side file creates none.
    ASSERT_TRUE(SupprimeHistorique(d(), Ligne(Rec(2))).Ok);
    EXPECT_EQ(Contenu(Dat()).size(), 2 * 72);
    EXPECT_FALSE(QFileInfo::exists(Vol()));
}

TEST_F(EcritureVolumes, SideFileThatCannotFollowTheDeletionIsRepairedLater) {
    Historique h(d());
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(h.Ecris(Rec(i), V(i)));
    const QByteArray vol = Contenu(Vol());
    // The side file's temporary cannot be made: a folder holds its name.
    ASSERT_TRUE(QDir().mkpath(Vol() + ".tmp/x"));
    const Suppression s = SupprimeHistorique(d(), Ligne(Rec(1)));
    ASSERT_TRUE(s.Ok);
    EXPECT_EQ(s.Supprimes, 1);
    EXPECT_TRUE(s.ErreurVolumes.contains("Horavox.vol")) << s.ErreurVolumes.toStdString();
    EXPECT_EQ(Contenu(Vol()), vol);
    const ListeVolumes vus = VolumesListes(d());
    const ListeVolumes justes = {V(2), V(3)};
    for (size_t i = 0; i < vus.size(); ++i)
        EXPECT_TRUE(!vus[i] || vus[i] == justes[i]) << "row " << i;

    ASSERT_TRUE(QDir(Vol() + ".tmp").removeRecursively());
    ASSERT_TRUE(h.Ecris(Rec(4), V(4)));
    EXPECT_EQ(VolumesListes(d()), (ListeVolumes{V(2), V(3), V(4)}));
}

// --- realigning a side file out of step --------------------------------------------------

// Runs the event loop until the rewrite of the side file has come back from its thread.
::testing::AssertionResult AttendRealignement(const Historique& h) {
    // The rewrite's result comes back through the event loop, so events are processed in steps of
    // up to 50 ms until Realigne() is false or 60 s have passed.
    const QDeadlineTimer fin(60000);
    while (h.Realigne() && !fin.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!h.Realigne()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the side file's rewrite did not come back in 60 s";
}

// Each way the side file can stand against the history, then the next record written, with
// the side file rewritten at once (a short history) or on the worker thread (a long one):
// the same side file in the end, the history as it was plus the new record, and a listing
// that never shows a record's volumes on another, even while the rewrite runs.
TEST(RealignementVolumes, SameOutcomeAtOnceOrOnTheWorkerThread) {
    const std::optional<Volumes> _ = std::nullopt;
    const struct {
        const char* nom;
        std::function<void(const QString& dossier)> abime;
        ListeVolumes apres; // once the next record (V(7)) is written
        bool entier;        // only a reading of the whole history aligns it
    } cas[] = {
        {"en phase", [](auto&) {}, {V(1), V(2), V(3), V(4), V(5), V(6), V(7)}, false},
        {"sans fichier",
         [](const QString& d) { QFile::remove(CheminVolumes(d)); },
         {_, _, _, _, _, _, V(7)},
         true},
        {"plus court",
         [](const QString& d) { QFile(CheminVolumes(d)).resize(16 + 3 * 32 + 20); },
         {V(1), V(2), V(3), _, _, _, V(7)},
         false},
        {"plus long, l'entrée d'un enregistrement jamais écrit",
         [](const QString& d) {
             char o[32];
             EcritEntree(o, {EmpreinteDe(Rec(9)), V(9)});
             Ajoute(CheminVolumes(d), QByteArray(o, 32));
         },
         {V(1), V(2), V(3), V(4), V(5), V(6), V(7)},
         true},
        {"un enregistrement supprimé au milieu",
         [](const QString& d) { SupprimeHistorique(d, Ligne(Rec(3))); },
         {V(1), V(2), V(4), V(5), V(6), V(7)},
         false},
        {"un enregistrement supprimé au milieu, fichier des volumes laissé en arrière",
         [](const QString& d) {
             const QByteArray vol = Contenu(CheminVolumes(d));
             SupprimeHistorique(d, Ligne(Rec(3)));
             Remplace(CheminVolumes(d), vol); // stopped between the history and its side file
         },
         {V(1), V(2), V(4), V(5), V(6), V(7)},
         true},
        {"historique réécrit plus court",
         [](const QString& d) {
             const QByteArray dat = Contenu(CheminHistorique(d));
             Remplace(CheminHistorique(d), Enregistrement(dat, 1) + Enregistrement(dat, 3) +
                                               Enregistrement(dat, 5) + Enregistrement(dat, 6));
         },
         {V(1), V(3), V(5), V(6), V(7)},
         true},
        {"historique réécrit dans un autre ordre",
         [](const QString& d) {
             const QByteArray dat = Contenu(CheminHistorique(d));
             Remplace(CheminHistorique(d), Enregistrement(dat, 1) + Enregistrement(dat, 2) +
                                               Enregistrement(dat, 3) + Enregistrement(dat, 4) +
                                               Enregistrement(dat, 6) + Enregistrement(dat, 5));
         },
         {V(1), V(2), V(3), V(4), V(6), _, V(7)}, // never taken backwards
         true},
    };
    // Each case runs twice: once with the rewrite done at once, and once with RealigneAuDelaDe(0),
    // where a case needing the whole history goes to the worker thread.
    for (const bool auFond : {false, true}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (auFond ? ", sur le fil de travail" : ", à la fois"));
            QTemporaryDir dir;
            const QString d = dir.path(), dat = CheminHistorique(d);
            {
                Historique h(d);
                for (int i = 1; i <= 6; ++i)
                    ASSERT_TRUE(h.Ecris(Rec(i), V(i)));
            }
            c.abime(d);
            const QByteArray datAvant = Contenu(dat);

            Historique h(d);
            if (auFond) h.RealigneAuDelaDe(0);
            ASSERT_TRUE(h.Ecris(Rec(7), V(7)));
            // Realigne() is true only for cases that need the whole history, and only in the
            // worker-thread run. VolumesSurs is false exactly while that rewrite is pending.
            EXPECT_EQ(h.Realigne(), auFond && c.entier);
            EXPECT_EQ(h.VolumesSurs(), !h.Realigne());
            const ListeVolumes pendant = VolumesListes(d);
            ASSERT_EQ(pendant.size(), c.apres.size());
            // While the rewrite runs, each row is blank or right.
            for (size_t i = 0; i < pendant.size(); ++i)
                EXPECT_TRUE(!pendant[i] || pendant[i] == c.apres[i]) << "row " << i;

            ASSERT_TRUE(AttendRealignement(h));
            EXPECT_TRUE(h.VolumesSurs());
            EXPECT_TRUE(h.ErreurVolumes().isEmpty()) << h.ErreurVolumes().toStdString();
            EXPECT_EQ(Contenu(dat), datAvant + OctetsDe(Rec(7)));
            EXPECT_EQ(VolumesListes(d), c.apres);
            EXPECT_EQ(Contenu(CheminVolumes(d)), CoteDe(Contenu(dat), c.apres));
        }
    }
}

TEST_F(EcritureVolumes, RecordsClosedDuringARewriteKeepTheirVolumes) {
    {
        Historique h(d());
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(h.Ecris(Rec(i), V(i)));
    }
    ASSERT_TRUE(QFile::remove(Vol()));
    Historique h(d());
    h.RealigneAuDelaDe(0);
    ASSERT_TRUE(h.Ecris(Rec(4), V(4)));
    // Records written while the rewrite is pending reach the history at once, and their volumes
    // are held until the result arrives. Records 1 to 3 stay blank because the side file was
    // removed.
    ASSERT_TRUE(h.Realigne()); // its result is handed back by the event loop, not run yet
    ASSERT_TRUE(h.Ecris(Rec(5)));
    ASSERT_TRUE(h.Ecris(Rec(6), V(6)));
    EXPECT_EQ(h.VolumesEnSuspens(), 2);
    EXPECT_EQ(Contenu(Dat()).size(), 6 * 72); // the records are not held back
    ASSERT_TRUE(AttendRealignement(h));
    EXPECT_TRUE(h.VolumesSurs());
    const ListeVolumes attendu = {std::nullopt, std::nullopt, std::nullopt,
                                  V(4),         std::nullopt, V(6)};
    EXPECT_EQ(VolumesListes(d()), attendu);
    EXPECT_EQ(Contenu(Vol()), CoteDe(Contenu(Dat()), attendu));
}

TEST_F(EcritureVolumes, AnEndDuringARewriteLeavesTheOldSideFileOrTheNewOneWhole) {
    {
        Historique h(d());
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(h.Ecris(Rec(i), V(i)));
    }
    const QByteArray vol = Contenu(Vol());
    // Flipping the first byte makes the whole file need a rewrite.
    Inverse(Vol(), 0); // a damaged header: the whole file is salvaged
    {
        Historique h(d());
        h.RealigneAuDelaDe(0);
        ASSERT_TRUE(h.Ecris(Rec(4), V(4)));
        ASSERT_TRUE(h.Realigne());
    } // ended at once, the rewrite abandoned or done
    const QByteArray apres = Contenu(Vol());
    // Ending the Historique mid-rewrite leaves either the complete new file or the old one, which
    // differs from the saved bytes only in the flipped first byte. No temporary file is left, and
    // the history has all four records.
    EXPECT_TRUE(apres == CoteDe(Contenu(Dat()), {V(1), V(2), V(3), V(4)}) ||
                apres.mid(1) == vol.mid(1));
    EXPECT_FALSE(QFileInfo::exists(Vol() + ".tmp"));
    EXPECT_EQ(Contenu(Dat()).size(), 4 * 72);
}

} // namespace
