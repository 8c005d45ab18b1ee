// What the fuzzers share: a scratch folder in memory and the reading of their input.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// A folder of its own for the whole run, in /dev/shm when there is one.
inline const QString& Dossier() {
    static QTemporaryDir tmp(QDir("/dev/shm").exists() ? "/dev/shm/horavox-fuzz-XXXXXX"
                                                       : QDir::tempPath() + "/horavox-fuzz-XXXXXX");
    static const QString chemin = tmp.path();
    return chemin;
}

inline void Pose(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        std::abort();
}

inline QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes numbers and byte runs off the front of the input.
class Entree {
  public:
    Entree(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
    uint32_t Nombre(int octets) {
        uint32_t v = 0;
        for (int i = 0; i < octets && m_n > 0; ++i, ++m_d, --m_n)
            v = v << 8 | *m_d;
        return v;
    }
    QByteArray Octets(size_t n) {
        n = std::min(n, m_n);
        QByteArray r(reinterpret_cast<const char*>(m_d), qsizetype(n));
        m_d += n;
        m_n -= n;
        return r;
    }
    QByteArray Reste() { return Octets(m_n); }
    size_t Taille() const { return m_n; }

  private:
    const uint8_t* m_d;
    size_t m_n;
};

#define VERIFIE(c)                                                                                 \
    do {                                                                                           \
        if (!(c)) {                                                                                \
            std::fprintf(stderr, "promesse non tenue : %s (%s:%d)\n", #c, __FILE__, __LINE__);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
