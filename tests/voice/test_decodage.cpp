// A user's sound file that is no file: a FIFO, a link to /dev/zero or a folder is refused
// at once, never waited on nor read without end.
#include "voice/decodage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(DecodageHostile, WhatIsNotARegularFileIsNoSound) {
    const struct {
        const char* nom;
        std::function<void(const QString&)> pose;
    } cas[] = {
        {"fifo", [](const QString& c) { ::mkfifo(QFile::encodeName(c).constData(), 0600); }},
        {"lien vers /dev/zero", [](const QString& c) { QFile::link("/dev/zero", c); }},
        {"dossier", [](const QString& c) { QDir().mkpath(c); }},
        {"absent", [](const QString&) {}},
    };
    for (const auto& c : cas) {
        QTemporaryDir tmp;
        const QString son = tmp.path() + "/son.wav";
        c.pose(son);
        EXPECT_FALSE(DecodeFichier(son)) << c.nom;
    }
}

} // namespace
