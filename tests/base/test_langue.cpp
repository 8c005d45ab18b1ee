#include "base/langue.h"

#include <QCoreApplication>
#include <QMap>
#include <gtest/gtest.h>

namespace {

struct Cas {
    const char* reglage;
    QMap<QString, QString> env;
    Langue attendue;
};

TEST(Langue, TheSettingElseTheEnvironmentAsGettextReadsIt) {
    const Langue F = Langue::Francais, A = Langue::Anglais;
    const Cas cas[] = {
        {"fr", {{"LANG", "en_GB.UTF-8"}}, F},
        {" EN ", {{"LANG", "fr_FR.UTF-8"}}, A},
        {"auto", {{"LANG", "en_GB.UTF-8"}}, A},
        {"", {{"LANG", "en_US.UTF-8"}}, A},
        {"de", {{"LANG", "en"}}, A}, // an unknown setting is auto
        {"auto", {{"LANG", "fr_FR.UTF-8"}}, F},
        {"auto", {{"LANG", "de_DE.UTF-8"}}, F},
        {"auto", {{"LANG", "C.UTF-8"}}, F},
        {"auto", {}, F},
        {"auto", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, A},
        {"auto", {{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, F},
        {"auto", {{"LC_ALL", "en_IE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, A},
        {"auto", {{"LC_ALL", ""}, {"LANG", "en_GB"}}, A}, // an empty variable is unset
        {"auto", {{"LANG", "english"}}, F},
        {"auto", {{"LANG", "en@quot"}}, A},
    };
    for (const Cas& c : cas) {
        const auto variable = [&c](const char* nom) { return c.env.value(nom); };
        EXPECT_EQ(LangueVoulue(c.reglage, variable), c.attendue)
            << c.reglage << " " << c.env.value("LANG").toStdString();
    }
}

// The English translation is embedded and replaces the French texts; French puts them back.
TEST(Langue, EnglishIsInstalledAndRemoved) {
    const auto titre = [] {
        return QCoreApplication::translate("Horavox", "Compteur Téléphonique Internet");
    };
    ASSERT_TRUE(InstalleLangue(Langue::Anglais));
    EXPECT_EQ(LangueActive(), Langue::Anglais);
    EXPECT_EQ(titre(), "Internet Telephone Meter");
    InstalleLangue(Langue::Francais);
    EXPECT_EQ(LangueActive(), Langue::Francais);
    EXPECT_EQ(titre(), "Compteur Téléphonique Internet");
}

} // namespace
