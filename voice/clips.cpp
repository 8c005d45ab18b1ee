/*
 * Builds an index from lower-case clip name to embedded resource path once, and answers every
 * lookup from it: reading a clip's bytes, picking a clip's English variant, and listing the names.
 */
#include "voice/clips.h"

#include "resources/ressources.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

const QString kDossier = QStringLiteral(":/sons");

// Lower-case name to resource path.
const QHash<QString, QString>& Index() {
    // Filled on the first call only. Two files whose names differ only in case share one key, and
    // the one listed later wins.
    static const QHash<QString, QString> index = [] {
        InitRessources();
        QHash<QString, QString> h;
        for (const QString& n : QDir(kDossier).entryList(QDir::Files))
            h.insert(n.toLower(), kDossier + '/' + n);
        return h;
    }();
    return index;
}

} // namespace

std::optional<QByteArray> ChargeClip(const QString& nom) {
    const auto it = Index().constFind(nom.toLower());
    if (nom.isEmpty() || it == Index().cend()) return std::nullopt;
    QFile f(*it);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

QString ClipDansLaLangue(const QString& nom, Langue langue) {
    const QString en = QStringLiteral("en_") + nom.toLower();
    // Returns "EN_" plus `nom` in its own case; ChargeClip lowers names anyway, so it finds the
    // clip.
    return langue == Langue::Anglais && !nom.isEmpty() && Index().contains(en) ? "EN_" + nom : nom;
}

QStringList NomsClips() {
    QStringList noms;
    for (const QString& chemin : Index())
        noms << chemin.mid(kDossier.size() + 1);
    noms.sort();
    return noms;
}
