// The request to the time service: one GET, of which only what tells the time is kept.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <stop_token>

// What a time service answered.
struct ReponseHeure {
    QByteArray corps;          // the first bytes of the body (at most TailleMax): a daytime line
    QList<QByteArray> dates;   // the value of every "Date" field of the HTTP reply, in order
    qint64 allerRetourMs = -1; // from the request sent to the reply's first byte; -1: unknown
    qint64 depuisMs = 0;       // from the reply's first byte to the return of Demande
};

class RequeteHeure {
  public:
    static constexpr qsizetype TailleMax = 1024;

    virtual ~RequeteHeure() = default;
    // Blocks until the reply has come, the service has failed or `arret` is requested;
    // so it is run off the user-interface thread. Empty (no body, no date) when nothing
    // usable arrived.
    virtual ReponseHeure Demande(const QString& url, std::stop_token arret) = 0;
};

struct DelaisRequete {
    std::chrono::milliseconds connexion{15000};
    std::chrono::milliseconds total{30000};
};

// The module horavox_heure's entry (requete_curl.cpp): a new request with these delays in
// milliseconds and, when `autorites` is not null, the certificate authorities of that PEM
// file in place of the system's (for tests with an authority of their own). The module
// exports `hv_version_interface` (base/module.h) returning kVersionRequeteHeure: raise it
// whenever RequeteHeure or the entry changes.
using CreeRequeteModule = RequeteHeure* (*)(qint64 connexionMs, qint64 totalMs,
                                            const char* autorites);
inline constexpr char kCreeRequeteHeure[] = "hv_cree_requete_heure";
inline constexpr int kVersionRequeteHeure = 3;

// libcurl: agent "Horavox", no cache. An https:// service is read from the Date field of
// its reply, its certificate checked by libcurl's defaults; the transfer stops at the end
// of the headers. Any other service is read from its body, HTTP/0.9 accepted so that a
// plain daytime server answers as well as an HTTP one; the transfer stops at the first
// complete line or at TailleMax bytes.
std::unique_ptr<RequeteHeure> CreeRequeteHeure(DelaisRequete delais = {},
                                               const QString& autorites = {});
