// The records waiting for the history on their own: what the two files of the state folder
// hold, in which order a start finds them, and a folder that cannot take them.
#include "fixtures.h"

#include "history/attente.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

FileAttente::Attendu A(int i, std::optional<Volumes> v) {
    return {HistoriqueDe(QDateTime(QDate(2001, 3, 1 + i), QTime(9, i)), 60 + i, MontantDe(i)), v};
}

QByteArray OctetsDe(const HistoriqueConnexion& h) {
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

// The records and volumes a queue holds, from the first to the newest.
std::vector<std::pair<QByteArray, std::optional<Volumes>>> Attendus(FileAttente f) {
    std::vector<std::pair<QByteArray, std::optional<Volumes>>> r;
    for (; !f.Vide(); f.RetirePremier())
        r.push_back({OctetsDe(f.Premier().h), f.Premier().v});
    return r;
}

class Attente : public ::testing::Test {
  protected:
    QString Etat() const { return tmp.filePath("etat"); }
    QString Fichier() const { return Etat() + '/' + kFichierAttente; }
    QString CheminVol() const { return Etat() + '/' + kFichierAttenteVolumes; }
    QTemporaryDir tmp;
    const FileAttente::Attendu a = A(1, Volumes{5, 6}), b = A(2, std::nullopt), c = A(3, Volumes{});
};

TEST_F(Attente, LesFichiersTiennentExactementCeQuiAttendEtUnDemarrageLesRetrouve) {
    QDir().mkpath(Etat());
    FileAttente f;
    EXPECT_EQ(f.Garde(Etat()), "");
    for (const auto& x : {a, b, c})
        f.Ajoute(x);
    f.Synchronise();
    ASSERT_TRUE(f.Sure()) << f.Erreur().toStdString();
    EXPECT_EQ(f.Chemin(), Fichier());
    EXPECT_EQ(Contenu(Fichier()), OctetsDe(a.h) + OctetsDe(b.h) + OctetsDe(c.h));
    EXPECT_EQ(
        Contenu(CheminVol()),
        OctetsVolumes({{EmpreinteDe(a.h), a.v}, {EmpreinteDe(b.h), b.v}, {EmpreinteDe(c.h), c.v}}));

    // Found at the next start before the records that came to wait meanwhile.
    FileAttente g;
    g.Ajoute(A(4, Volumes{7, 8}));
    EXPECT_EQ(g.Garde(Etat()), "");
    EXPECT_TRUE(g.Dernier(A(4, {}).h));
    EXPECT_FALSE(g.Dernier(c.h));
    auto attendus = Attendus(f);
    attendus.push_back({OctetsDe(A(4, {}).h), Volumes{7, 8}});
    EXPECT_EQ(Attendus(g), attendus);

    // Once none waits, neither file is left; without volumes, no side file.
    f.RetirePremier();
    f.Synchronise();
    EXPECT_EQ(Contenu(Fichier()), OctetsDe(b.h) + OctetsDe(c.h));
    f.RetirePremier();
    f.RetirePremier();
    f.Synchronise();
    EXPECT_TRUE(f.Sure());
    EXPECT_FALSE(QFileInfo::exists(Fichier()));
    EXPECT_FALSE(QFileInfo::exists(CheminVol()));
    f.Ajoute(b);
    f.Synchronise();
    EXPECT_TRUE(QFileInfo::exists(Fichier()));
    EXPECT_FALSE(QFileInfo::exists(CheminVol()));
}

// Not kept in a folder: the records live in memory, and nothing is written anywhere.
TEST_F(Attente, SansDossierRienNEstEcrit) {
    FileAttente f;
    f.Ajoute(a);
    f.Synchronise();
    EXPECT_TRUE(f.Sure());
    EXPECT_EQ(f.Chemin(), "");
    EXPECT_EQ(f.Taille(), 1);
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

// A state folder gone: the records are not safe and it is said why; they are written whole
// once it is back.
TEST_F(Attente, UnDossierQuiManqueEstDitPuisRattrape) {
    QDir().mkpath(Etat());
    FileAttente f;
    f.Garde(Etat());
    QDir(Etat()).removeRecursively();
    f.Ajoute(a);
    f.Ajoute(b);
    f.Synchronise();
    EXPECT_FALSE(f.Sure());
    EXPECT_TRUE(f.Erreur().contains("n'existe pas")) << f.Erreur().toStdString();

    QDir().mkpath(Etat());
    f.Synchronise();
    EXPECT_TRUE(f.Sure()) << f.Erreur().toStdString();
    EXPECT_EQ(f.Erreur(), "");
    EXPECT_EQ(Contenu(Fichier()), OctetsDe(a.h) + OctetsDe(b.h));
    FileAttente g;
    g.Garde(Etat());
    EXPECT_EQ(Attendus(g), Attendus(f));
}

} // namespace
