// Small history fixtures written by the program's own record writer.
#pragma once

#include "base/dates.h"
#include "base/generale.h"
#include "history/historique.h"
#include "history/table_connexions.h"
#include "history/volumes.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/mount.h>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

struct Connexion {
    QDate jour;
    QTime debut;
    int secondes = 60;
    float prix = 1.0f;
    std::optional<Volumes> volumes{}; // written to the side file with the record
};

inline QString Horodatage(const QDate& d, const QTime& t) {
    return d.toString("dd/MM/yyyy") + ' ' + t.toString("hh:mm:ss");
}

// The record of one connection, as Ecris builds it.
inline QByteArray OctetsEnregistrement(const Connexion& c) {
    const QDateTime debut(c.jour, c.debut);
    const HistoriqueConnexion h =
        HistoriqueDe(Horodatage(c.jour, c.debut),
                     Horodatage(debut.addSecs(c.secondes).date(), debut.addSecs(c.secondes).time()),
                     MontantDe(c.prix));
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

// A record built field by field: fast enough for histories of a million records.
inline QByteArray OctetsDirects(const QString& dateLongue, int seconde, int duree, double prix) {
    const QTime t = QTime(0, 0).addSecs(seconde);
    const HistoriqueConnexion h =
        FaitHistorique({dateLongue, t.toString("hh:mm:ss"), t.addSecs(duree).toString("hh:mm:ss"),
                        FormatDuree(duree), QString::number(prix, 'f', 2)});
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

// Appends the connections one by one through Historique::Ecris, with their volumes.
inline void Ecrit(const QString& dossier, const std::vector<Connexion>& connexions) {
    Historique h(dossier);
    for (const Connexion& c : connexions) {
        const QDateTime debut(c.jour, c.debut);
        const QDateTime fin = debut.addSecs(c.secondes);
        ASSERT_TRUE(h.Ecris(HistoriqueDe(Horodatage(c.jour, c.debut),
                                         Horodatage(fin.date(), fin.time()), MontantDe(c.prix)),
                            c.volumes));
    }
}

inline QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Remplace(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
}

inline void PrintTo(const Volumes& v, std::ostream* os) {
    *os << '{' << v.Recus << ", " << v.Envoyes << '}';
}

using ListeVolumes = std::vector<std::optional<Volumes>>;

// The side file of the whole records of `dat`, record i with v[i] (blank beyond v).
inline QByteArray CoteDe(const QByteArray& dat, const ListeVolumes& v) {
    std::vector<EntreeVolumes> entrees;
    for (qint64 i = 0; i < dat.size() / 72; ++i) {
        HistoriqueConnexion h;
        std::memcpy(&h, dat.constData() + i * 72, 72);
        entrees.push_back({EmpreinteDe(h), size_t(i) < v.size() ? v[size_t(i)] : std::nullopt});
    }
    return OctetsVolumes(entrees);
}

// The volumes the listing gives each record of the history of `dossier`, in file order.
inline ListeVolumes VolumesListes(const QString& dossier) {
    const TableConnexions t =
        ListeConnexions(dossier, QDate(1990, 1, 1), QDate(2100, 1, 1), HistoriqueAbsent::Laisse);
    ListeVolumes r;
    for (qsizetype i = 0; i < t.Taille(); ++i)
        r.push_back(t.VolumesDe(i));
    return r;
}

// Record n (from 1) of a history's bytes.
inline QByteArray Enregistrement(const QByteArray& fichier, qint64 n) {
    return fichier.mid((n - 1) * 72, 72);
}

// A 64 KB tmpfs mounted on a temporary folder, to see a full disk for real. Mounting needs
// root (or CAP_SYS_ADMIN): Monte() says false elsewhere.
class PetitDisque {
  public:
    bool Monte() {
        m_monte = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                          "size=64k") == 0;
        return m_monte;
    }
    ~PetitDisque() {
        if (m_monte) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    QString Chemin() const { return m_dir.path(); }
    // Fills what is left with a ballast file.
    void Remplit() {
        QFile f(m_dir.path() + "/lest");
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray page(4096, 'x');
        while (f.write(page) == page.size() && f.flush()) {
        }
    }
    void Vide() { QFile::remove(m_dir.path() + "/lest"); }

  private:
    QTemporaryDir m_dir;
    bool m_monte = false;
};

// The QApplication that widget and printing tests need, made once.
inline void AssureApplication() {
    static int argc = 1;
    static char nom[] = "tests_historique";
    static char* argv[] = {nom, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
}

// Five connections of December 2000 and one of January 2001, their volumes set but on the
// second (blank): sorting and totals must take the blank for what it is.
inline std::vector<Connexion> ConnexionsAvecVolumes() {
    const QDate d1(2000, 12, 1), d2(2000, 12, 2);
    return {{d1, QTime(8, 0), 60, 1.0f, Volumes{120'000'000, 15'000'000}},
            {d1, QTime(9, 0), 60, 2.0f},
            {d1, QTime(10, 0), 60, 3.0f, Volumes{1'250'000'000, 999}},
            {d2, QTime(8, 0), 60, 4.0f, Volumes{0, 0}},
            {d2, QTime(9, 0), 60, 5.0f, Volumes{4'500, 2'000'000}},
            {QDate(2001, 1, 3), QTime(8, 0), 60, 6.0f, Volumes{1'000'000, 1'000'000}}};
}
