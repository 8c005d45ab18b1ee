// The settings store facing files it did not write: repeated keys and sections, huge
// files, things that are not files at all.
#include "settings/magasin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void Ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sections and keys meet without regard to case; a later line wins over an earlier one.
TEST(MagasinLecture, RepeatedKeysAndSectionsMerge) {
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/Horavox.ini";
    Ecrit(ini, "[Options]\nSon=1\n[autre]\nx=a\n[OPTIONS]\nson=2\n  Voix = oui\r\n"
               "; commentaire\nsans egal\n=vide\n[Autre]\nX=b\n");
    const Magasin m(ini);
    struct Cas {
        const char *section, *cle, *attendu;
    } cas[] = {{"options", "SON", "2"}, {"Options", "voix", " oui"},   {"autre", "x", "b"},
               {"Options", "", "?"},    {"Options", "sans egal", "?"}, {"Absente", "x", "?"}};
    for (const Cas& c : cas)
        EXPECT_EQ(m.Lit(c.section, c.cle, "?"), c.attendu) << c.section << '/' << c.cle;
    EXPECT_TRUE(m.Avertissement().isEmpty());
}

// Many keys, each written twice: the second value wins, and saving keeps one line a key.
TEST(MagasinLecture, ManyKeysKeepOneLineEach) {
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/Horavox.ini";
    QByteArray texte = "[S]\n";
    for (int passe = 0; passe < 2; ++passe)
        for (int i = 0; i < 20000; ++i)
            texte += (passe ? "K" : "k") + QByteArray::number(i) + '=' +
                     QByteArray::number(i * 10 + passe) + '\n';
    Ecrit(ini, texte);
    Magasin m(ini);
    EXPECT_EQ(m.Lit("s", "k19999"), "199991");
    ASSERT_TRUE(m.Ecrit("S", "nouvelle", "v"));
    const QByteArray sauve = Contenu(ini);
    EXPECT_EQ(sauve.count('\n'), 20000 + 1 + 1 + 1); // keys, header, new key, blank line
    EXPECT_TRUE(sauve.contains("\nk5=51\n"));
}

// A file far larger than the program writes is set aside whole, under another name, and
// the defaults are used; the next save makes a new file.
TEST(MagasinHostile, HugeFileIsSetAsideWhole) {
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/Horavox.ini";
    QByteArray gros = "[Options]\nSon=1\n";
    gros += QByteArray(int(Magasin::TailleMax), 'x');
    Ecrit(ini, gros);
    Ecrit(ini + ".trop-grand", "un fichier déjà mis de côté");
    Magasin m(ini);
    EXPECT_EQ(m.Lit("Options", "Son", "defaut"), "defaut");
    EXPECT_TRUE(m.Avertissement().contains("mis de côté sous le nom"))
        << qPrintable(m.Avertissement());
    EXPECT_TRUE(m.Avertissement().contains(ini + ".trop-grand-2"));
    EXPECT_EQ(Contenu(ini + ".trop-grand-2"), gros);
    EXPECT_EQ(Contenu(ini + ".trop-grand"), "un fichier déjà mis de côté");
    ASSERT_TRUE(m.Ecrit("Options", "Son", "0"));
    EXPECT_EQ(Contenu(ini), "[Options]\nSon=0\n\n");
}

// A folder, a FIFO or a device standing for the file: read at once as nothing, said in
// French, and never written over.
TEST(MagasinHostile, WhatIsNotARegularFileIsLeftAlone) {
    struct Cas {
        const char* nom;
        std::function<void(const QString&)> pose;
        std::function<bool(const QString&)> intact;
    } cas[] = {
        {"dossier", [](const QString& c) { QDir().mkpath(c + "/dedans"); },
         [](const QString& c) { return QFileInfo(c + "/dedans").isDir(); }},
        {"fifo", [](const QString& c) { ::mkfifo(QFile::encodeName(c).constData(), 0600); },
         [](const QString& c) {
             struct stat st;
             return ::lstat(QFile::encodeName(c).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
        {"lien vers /dev/zero", [](const QString& c) { QFile::link("/dev/zero", c); },
         [](const QString& c) { return QFileInfo(c).symLinkTarget() == "/dev/zero"; }},
    };
    for (const Cas& c : cas) {
        QTemporaryDir tmp;
        const QString ini = tmp.path() + "/Horavox.ini";
        c.pose(ini);
        Magasin m(ini);
        EXPECT_EQ(m.Lit("Options", "Son", "defaut"), "defaut") << c.nom;
        EXPECT_TRUE(m.Avertissement().contains("n'est pas un fichier ordinaire")) << c.nom;
        EXPECT_FALSE(m.Ecrit("Options", "Son", "1")) << c.nom;
        EXPECT_FALSE(m.DerniereErreur().isEmpty()) << c.nom;
        EXPECT_EQ(m.Lit("Options", "Son"), "1") << c.nom; // kept in memory all the same
        EXPECT_TRUE(c.intact(ini)) << c.nom;
    }
}

// The settings folder being a file: said at once; the file is left as it was.
TEST(MagasinHostile, SettingsFolderThatIsAFile) {
    QTemporaryDir tmp;
    Ecrit(tmp.path() + "/Horavox", "pas un dossier");
    Magasin m(tmp.path() + "/Horavox/Horavox.ini");
    EXPECT_TRUE(m.Avertissement().contains("n'est pas un dossier"))
        << qPrintable(m.Avertissement());
    EXPECT_EQ(m.Lit("Options", "Son", "defaut"), "defaut");
    EXPECT_FALSE(m.Ecrit("Options", "Son", "1"));
    EXPECT_EQ(Contenu(tmp.path() + "/Horavox"), "pas un dossier");
}

} // namespace
