// Runs one deletion: outil_suppression FOLDER ROWS, ROWS holding "date<TAB>start" lines.
#include "history/suppression.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    QFile f(QString::fromLocal8Bit(argv[2]));
    if (!f.open(QIODevice::ReadOnly)) return 2;
    std::vector<LigneASupprimer> lignes;
    // Only lines of exactly two tab-separated fields are kept, so a trailing empty line or a
    // malformed line is skipped.
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QList<QByteArray> c = l.split('\t');
        if (c.size() == 2)
            lignes.push_back({QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), true});
    }
    const Suppression s = SupprimeHistorique(QString::fromLocal8Bit(argv[1]), lignes);
    if (!s.Ok) std::fprintf(stderr, "%s\n", qPrintable(s.Erreur));
    // Exit code 0 on success, 1 when the deletion fails (its error on stderr), 2 on wrong
    // arguments or an unreadable rows file.
    return s.Ok ? 0 : 1;
}
