// Prints the volumes the history of DOSSIER keeps, one line a record: "received sent", or
// "-" for a record without volumes. Status 1 when the history cannot be read.
#include "history/historique.h"
#include "history/volumes.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage : lit_volumes DOSSIER\n", stderr);
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    QFile f(CheminHistorique(dossier));
    if (!f.open(QIODevice::ReadOnly)) return 1;
    const QByteArray octets = f.readAll();
    const qint64 n = octets.size() / qint64(sizeof(HistoriqueConnexion));
    LecteurVolumes lecteur(dossier);
    std::vector<std::optional<EntreeVolumes>> entrees;
    lecteur.Lit(0, n, entrees);
    for (qint64 i = 0; i < n; ++i) {
        HistoriqueConnexion h;
        std::memcpy(&h, octets.constData() + i * sizeof h, sizeof h);
        if (const auto v = LecteurVolumes::De(h, entrees[size_t(i)]))
            std::printf("%llu %llu\n", static_cast<unsigned long long>(v->Recus),
                        static_cast<unsigned long long>(v->Envoyes));
        else
            std::puts("-");
    }
    return 0;
}
